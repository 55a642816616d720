#pragma once

#include <string>
#include <string_view>

#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class IDevice;
}  // namespace unstack::engine

namespace unstack {

class Texts;

// Asks the player's consent to personalised ads, with two equal answers: accepting or declining
// each tells the ads service, which stores the answer, and the game goes on either way (declined,
// the ads that come are not picked for the player). The pause popup opens it again to change the
// answer. The terms and privacy links lead to the pages that ship with the game.
class GDPRPopup : public Popup {
public:
    engine::Button* AcceptButton = nullptr;
    engine::Button* DeclineButton = nullptr;
    engine::Button* TermsButton = nullptr;
    engine::Button* PrivacyButton = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus);

    void OnAccept();
    void OnDecline();
    void OnTermsOfService();
    void OnPrivacyPolicy();

private:
    std::string_view Language() const;

    engine::SignalBus* SignalBus = nullptr;
    engine::IDevice* device_ = nullptr;
    std::string privacyPolicyUrl_;
    std::string termsUrl_;
    const Texts* texts_ = nullptr;  // the player's language, for the pages
};

}  // namespace unstack
