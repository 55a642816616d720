#pragma once

namespace unstack {

// The one question the level controller asks the ads service before offering an interstitial
// inside a level: would one be shown now?
class IInterstitialGate {
public:
    virtual ~IInterstitialGate() = default;
    virtual bool CanShowInterstitialBanner() = 0;
};

}  // namespace unstack
