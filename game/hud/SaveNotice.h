#pragma once

#include "engine/scene/Component.h"

namespace unstack::engine {
class CanvasGroup;
class ResilientStore;
}  // namespace unstack::engine

namespace unstack {

// The small strip that tells the player progress can't be saved right now: it fades in while the
// player's store refuses writes and out once they reach it again. It also keeps the store's retry
// timer running on real time, paused game or not. Without a resilient store bound (the tests'
// memory store) it stays hidden.
class SaveNotice : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.25f;

    engine::CanvasGroup* Group = nullptr;  // on the strip, whose node is shown and hidden

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::ResilientStore* store);

    // Whether the strip is on screen (or fading).
    bool Showing() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ResilientStore* store_ = nullptr;
};

}  // namespace unstack
