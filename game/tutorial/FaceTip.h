#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace unstack::engine {
class KeyValueStore;
class Label;
}  // namespace unstack::engine

namespace unstack {

struct ChangePauseSignal;
struct TutorialStartedSignal;
struct TutorialEndedSignal;
class CubeObject;

// The one-line tip that explains a cube's end faces the first time the player sees one: a dot
// where the arrow points out at the player, a ring where it points away. Each is told once per
// player (the store remembers it), outside the lessons and never under a popup; the tip goes at
// the player's next tap or turn, or with the level. Lives on the tutorial layer of the game scene.
class FaceTip : public engine::Component {
public:
    enum class Face { None, Dot, Ring };

    // The caption panel, hidden until a tip shows, and its text.
    engine::Node* Panel = nullptr;
    engine::Label* Caption = nullptr;
    // How often the cubes on screen are looked over, in seconds of real time.
    float ScanInterval = 0.25f;

    static constexpr std::string_view DOT_TIP_SHOWN_KEY = "bubble.dot_tip_shown";
    static constexpr std::string_view RING_TIP_SHOWN_KEY = "bubble.ring_tip_shown";

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, engine::KeyValueStore& store);

    // The face the player sees of this cube: its dot when it points at the camera, its ring when
    // it points away, else none. Whether another cube hides it is not asked here.
    static Face FaceTowardCamera(const CubeObject& cube, engine::Vec3 cameraPosition);
    // The tip showing now, or None.
    Face Showing() const { return showing_; }

protected:
    void Update() override;

private:
    void OnLevelStarted();
    void OnPlayerMoved();
    void OnPauseChanged(const ChangePauseSignal& signal);
    void OnTutorialStarted();
    void OnTutorialEnded();
    bool Told(Face face) const;
    // A cube on screen, not hidden by another, that shows a face not yet told.
    Face FindUntoldFace() const;
    void Show(Face face);
    void Hide();

    engine::SignalBus* SignalBus = nullptr;
    engine::KeyValueStore* store_ = nullptr;
    Face showing_ = Face::None;
    bool paused_ = false;
    bool lessonRunning_ = false;
    float sinceScan_ = 0.0f;
};

}  // namespace unstack
