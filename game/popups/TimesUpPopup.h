#pragma once

#include "game/popups/CoinOfferPopup.h"

namespace unstack {

// Opens when the level's time has run out. Sells extra time for coins or a rewarded video, coins
// for a video, or gives up and restarts the level.
class TimesUpPopup : public CoinOfferPopup {
public:
    engine::Label* Description = nullptr;

    void Show() override;

protected:
    void RequireParts(PopupWiring& wiring) const override;

    std::int32_t Price() const override;
    void FireBuy() override;
    void FireWatch() override;
};

}  // namespace unstack
