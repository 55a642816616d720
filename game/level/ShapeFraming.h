#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class Camera;
class Node;
}  // namespace unstack::engine

namespace unstack {

class GameController;

// Keeps the level's shape in view at any window size: on the camera's node, it moves the camera
// back until the shape's bounding sphere fits the play area between the top bar and the bottom of
// the screen, whichever of width and height is tighter, and lays the soft shadow under the shape.
// The sphere is measured when a level is set up, so the view stays still while cubes fly off and
// the shape turns.
class ShapeFraming : public engine::Component {
public:
    GameController* Controller = nullptr;
    engine::Node* Shadow = nullptr;
    // Shares of the screen's height kept clear at the top (the bar, the combo) and the bottom.
    float TopMargin = 0.2f;
    float BottomMargin = 0.17f;  // the booster buttons
    // Share of the width the shape may fill.
    float WidthFill = 0.9f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    float Radius() const { return radius_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void Measure();

    engine::SignalBus* SignalBus = nullptr;
    bool measure_ = true;
    float radius_ = 5.0f;
};

}  // namespace unstack
