#pragma once

#include "game/popups/CoinOfferPopup.h"

namespace unstack {

// Offers a revive for coins or a rewarded video, coins for a video, or gives up and restarts the
// level. Opened by the revive popup when its countdown runs out.
class LosePopup : public CoinOfferPopup {
protected:
    std::int32_t Price() const override;
    void FireBuy() override;
    // The command asks for the video and answers with a revive or a restart.
    void FireWatch() override;
};

}  // namespace unstack
