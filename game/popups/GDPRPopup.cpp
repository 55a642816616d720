#include "game/popups/GDPRPopup.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "game/data/AppSettings.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/AdsSignals.h"

namespace unstack {

void GDPRPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    const auto* settings = wiring.Resolve<AppSettings>();
    // Optional: a machine may have nothing that opens an address.
    device_ = container.TryResolve<engine::IDevice>();
    if (!wiring.Complete()) return;
    Construct(wiring.Bus());
    privacyPolicyUrl_ = settings->PrivacyPolicyUrl;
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
    OpenPrivacyPolicy();
}

void GDPRPopup::OnPrivacyPolicy() {
    OpenPrivacyPolicy();
}

// The app publishes one document for both.
void GDPRPopup::OpenPrivacyPolicy() {
    if (privacyPolicyUrl_.empty()) {
        engine::Log::Info("GDPRPopup: no privacy policy address");
        return;
    }
    if (device_ == nullptr) {
        engine::Log::Info("GDPRPopup: no device to open " + privacyPolicyUrl_);
        return;
    }
    if (!device_->OpenUrl(privacyPolicyUrl_))
        engine::Log::Info("GDPRPopup: could not open " + privacyPolicyUrl_);
}

}  // namespace unstack
