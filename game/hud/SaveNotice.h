#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace unstack::engine {
class CanvasGroup;
class Label;
class ResilientStore;
}  // namespace unstack::engine

namespace unstack {

// The small strip that tells the player progress can't be saved right now: it fades in while the
// player's store refuses writes and out once they reach it again. It also keeps the store's retry
// timer running on real time, paused game or not. A save found damaged at start is told here too,
// once, for kOpeningSeconds: restored from its last copy, or lost. Without a resilient store bound
// (the tests' memory store) it stays hidden.
class SaveNotice : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;
    // How long the word on a damaged save stays up, in real time.
    static constexpr float kOpeningSeconds = 6.0f;

    engine::CanvasGroup* Group = nullptr;  // on the strip, whose node is shown and hidden
    engine::Label* Text = nullptr;         // the strip's caption, set to the text of the moment
    // Keys of the text table.
    std::string NotSavingText;             // while writes are refused
    std::string RestoredText;              // the save was damaged and its last copy restored
    std::string LostText;                  // the save and its copy were damaged: a fresh start

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::ResilientStore* store);

    // Whether the strip is on screen (or fading).
    bool Showing() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ResilientStore* store_ = nullptr;
    std::string openingText_;  // empty: nothing to tell about the opening
    float openingLeft_ = 0.0f;
};

}  // namespace unstack
