/*
 * Adds the time-specific parts to the base popup's coin offer: the label text, the price, and the
 * signals fired for buying and for watching. The amounts come from GameMeta, and the popup itself
 * changes no time or coins here; it only fires signals.
 */
#include "game/popups/TimesUpPopup.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Label.h"
#include "game/data/GameMeta.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CoreGameCommandSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/RewardedAdsAction.h"
#include "game/text/LocalizedText.h"

namespace unstack {

void TimesUpPopup::RequireParts(PopupWiring& wiring) const {
    CoinOfferPopup::RequireParts(wiring);
    wiring.Require(Description, "Description");
}

void TimesUpPopup::Show() {
    CoinOfferPopup::Show();
    LocalizedText::Set(*Description, "timesup.add", {std::to_string(GameMeta->AddTimeSec)});
}

std::int32_t TimesUpPopup::Price() const {
    return GameMeta->CostOfTime;
}

void TimesUpPopup::FireBuy() {
    SignalBus->Fire<BuyTimeSignal>();
}

// A watched video adds the time; any other end restarts the level.
void TimesUpPopup::FireWatch() {
    // The callbacks may run after the popup is gone, so they hold the bus pointer themselves and
    // test the handle first instead of reading SignalBus through `this`.
    engine::SignalBus* bus = SignalBus;
    engine::Handle<TimesUpPopup> self(this, Life());
    SignalBus->Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::add_time,
        [self, bus] {
            if (self) bus->Fire<AddTimeSignal>();
        },
        [self, bus] {
            if (self) bus->Fire<RestartGameSignal>();
        })));
}

}  // namespace unstack
