#pragma once

#include <string>

#include <cstdint>
#include <map>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class Image;
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack {

class TutorialTip;

// ArrowLeft stands on an object's left and points right at it; ArrowRight stands on its right.
enum class ArrowType : std::int32_t { Left = 0, Right = 1 };

// Where a lifted object came from.
struct TutorialObjectSettings {
    engine::Handle<engine::Node> parent;
    // Its offset under that parent, to find its place there again when the screen changes.
    engine::Vec3 localPosition{0.0f};
};

// The screen tools of the tutorial: a full-screen shade that blocks touches, the tutorial layer
// above it (this component's own node) to which chosen controls are lifted so that they alone stay
// usable, two pointing arrows and the numbered tips.
class TutorialBase : public engine::Component {
public:
    // The objects lifted onto the layer, with their former parents.
    std::map<engine::Node*, TutorialObjectSettings> settings;
    engine::Node* ArrowLeft = nullptr;
    engine::Node* ArrowRight = nullptr;
    unstack::TutorialTip* TutorialTip = nullptr;
    engine::Image* Fade = nullptr;
    // The one-line caption of the step in play, above the shade; hidden between steps.
    engine::Node* CaptionPanel = nullptr;
    engine::Label* Caption = nullptr;
    engine::SignalBus* SignalBus = nullptr;

    void Construct(engine::SignalBus& signalBus);

    // Nothing lifted, tips and arrows hidden.
    virtual void SetupTutorial();

    // The shade on, its colour's alpha set to `transparency` (0 to 1); off again.
    void Lock(float transparency);
    void Unlock();

    // Lifts an object onto the layer, keeping its place on screen; lifting one twice is an error.
    void BringToFront(engine::Node& gameObject);
    // Returns a lifted object to its former parent; the layer hides itself once nothing is lifted.
    // Returning an object that is not lifted is an error.
    void BringToBack(engine::Node& gameObject);

    // Points an arrow at an object; warns when the object is not lifted, and points all the same.
    void ShowArrow(engine::Node& gameObject, ArrowType arrowType);
    void HideArrow();

    void ShowTip(int value);
    void HideTip();

    // Says in words what the step wants of the player.
    void ShowCaption(const std::string& key);  // a key of the text table
    void HideCaption();

protected:
    // A new screen size moves the lifted objects' homes: they and the arrow follow.
    void Update() override;

private:
    void Refit();

    engine::Handle<engine::Node> arrowTarget_;
    engine::Vec2 screen_{0.0f};
};

}  // namespace unstack
