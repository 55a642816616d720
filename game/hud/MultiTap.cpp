/*
 * Counts pointer presses as they arrive and checks the count once per frame, running the wired
 * events when enough of them came quickly.
 */
#include "game/hud/MultiTap.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace unstack {

float MultiTap::Now() const {
    return GetEngine().GetClock().Time();
}

void MultiTap::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (clicked == 0) clicktime = Now();
    clicked += 1;
}

bool MultiTap::MultipleTap() {
    const float now = Now();
    // The time runs from the first tap of the series, not between taps: by default all of them
    // must fit in half a second.
    if (clicked == TapCount && now - clicktime < clickdelay) {
        clicked = 0;
        clicktime = 0.0f;
        return true;
    }
    // A series with too many taps, or one begun over a second ago, is dropped so that the next tap
    // starts afresh.
    if (clicked > TapCount || now - clicktime > 1.0f) clicked = 0;
    return false;
}

void MultiTap::Update() {
    if (!MultipleTap()) return;
    engine::Log::Info("Multiple tap!");
    // A copy: an event may rewire the list.
    const auto events = MultipleTapEvents;
    for (const auto& e : events) {
        if (e) e();
    }
}

}  // namespace unstack
