#pragma once

#include "engine/scene/Component.h"

namespace unstack::engine {
class Node;
}

namespace unstack {

// Places the booster buttons for the window's shape: side by side along the bottom edge where the
// window is taller than wide, and one at each side, halfway up, where it is wider, so that a
// landscape screen keeps its height for the shape. On the boosters' root; the buttons are anchored
// at their centres.
class BoosterLayout : public engine::Component {
public:
    engine::Node* Left = nullptr;
    engine::Node* Right = nullptr;
    float ButtonSize = 210.0f;
    // Portrait: the row's lift off the bottom edge (clear of a phone's gesture bar) and the buttons'
    // distance from the middle. Landscape: the buttons' distance from the side edges.
    float BottomLift = 90.0f;
    float RowSpread = 300.0f;
    float SideInset = 60.0f;

    bool Landscape() const { return landscape_; }

protected:
    void Update() override;

private:
    void Lay(bool landscape);

    bool landscape_ = false;
};

}  // namespace unstack
