#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {
class Image;
class Label;
}  // namespace unstack::engine

namespace unstack {

struct CubeKilledSignal;

// Rewards quick successive removals. Every removed cube refills a draining bar and raises the
// combo count, up to the number of entries of `times`; each removal earns as many stars as the
// count has reached. When the bar drains before the next removal the combo ends. A cube that an
// undo put back after it had landed was paid then: its second landing leaves the meter alone.
class ComboBar : public engine::Component {
public:
    engine::Image* Bar = nullptr;
    engine::Label* Title = nullptr;
    // Drain time by combo count, seconds; its length caps the count. Entry 0 is never read.
    std::vector<float> times;
    // Drain time once the count has reached the cap.
    float defaultTime = 1.5f;
    std::int32_t CurrentCombo = 0;
    engine::TweenHandle tween;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    // Ends the combo: stops the drain without completing it, zeroes the count, hides the bar.
    void ResetCombo();
    void UpdateTitle();
    void OnUpdateBar(float value);

protected:
    // Subscribes only when it starts. The level acts on a landing only after the signal has
    // reached every listener (see CubeObject::Kill), so this bar's stars are counted by then.
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameStarted();
    void OnToysMatched(const CubeKilledSignal& signal);

    engine::SignalBus* SignalBus = nullptr;
    bool subscribed_ = false;
};

}  // namespace unstack
