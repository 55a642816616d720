#pragma once

#include <string>

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class IDevice;
}  // namespace unstack::engine

namespace unstack {

// Asks the player's consent to personalised ads. Accepting tells the ads service, which stores
// the consent; the terms and privacy links both lead to the app's privacy policy.
class GDPRPopup : public Popup {
public:
    engine::Button* AcceptButton = nullptr;
    engine::Button* TermsButton = nullptr;
    engine::Button* PrivacyButton = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    void OnAccept();
    void OnTermsOfService();
    void OnPrivacyPolicy();

private:
    void OpenPrivacyPolicy();

    engine::SignalBus* SignalBus = nullptr;
    engine::IDevice* device_ = nullptr;
    std::string privacyPolicyUrl_;
};

}  // namespace unstack
