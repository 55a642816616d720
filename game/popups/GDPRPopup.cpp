#include "game/popups/GDPRPopup.h"

#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "game/data/AppSettings.h"
#include "game/popups/OpenLink.h"
#include "game/popups/PopupWiring.h"
#include "game/text/Language.h"
#include "game/text/Texts.h"
#include "game/signals/AdsSignals.h"

namespace unstack {

void GDPRPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    const auto* settings = wiring.Resolve<AppSettings>();
    // Optional: a machine may have nothing that opens an address.
    device_ = container.TryResolve<engine::IDevice>();
    texts_ = container.TryResolve<Texts>();
    if (!wiring.Complete()) return;
    Construct(wiring.Bus());
    privacyPolicyUrl_ = settings->PrivacyPolicyUrl;
    termsUrl_ = settings->TermsUrl;
}

void GDPRPopup::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

// The consent is stored within the signal, before the popup goes.
void GDPRPopup::OnAccept() {
    SignalBus->Fire(GDPRAcceptSignal(true));
    CloseSelf();
}

void GDPRPopup::OnDecline() {
    SignalBus->Fire(GDPRAcceptSignal(false));
    CloseSelf();
}

void GDPRPopup::OnTermsOfService() {
    // A build whose settings name no terms page of their own points the link at the privacy one.
    OpenLink(device_, termsUrl_.empty() ? privacyPolicyUrl_ : termsUrl_, "GDPRPopup: terms", Language());
}

void GDPRPopup::OnPrivacyPolicy() {
    OpenLink(device_, privacyPolicyUrl_, "GDPRPopup: privacy policy", Language());
}

std::string_view GDPRPopup::Language() const {
    return texts_ != nullptr ? ToString(texts_->Current()) : std::string_view("en");
}

}  // namespace unstack
