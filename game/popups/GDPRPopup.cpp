/*
 * Fires the consent signal on accept and closes, and opens the privacy address through the device
 * for both link buttons. The bus, device and address are taken once at injection, and the last two
 * may be missing, in which case a link press only logs.
 */
#include "game/popups/GDPRPopup.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/sdk/Device.h"
#include "game/data/AppSettings.h"
#include "game/signals/AdsSignals.h"

namespace unstack {

void GDPRPopup::Inject(engine::DiContainer& container) {
    Construct(container.Bus());
    device_ = container.TryResolve<engine::IDevice>();
    // The address is copied, so a later change to the settings is not seen here.
    if (const auto* settings = container.TryResolve<AppSettings>())
        privacyPolicyUrl_ = settings->PrivacyPolicyUrl;
}

void GDPRPopup::Construct(engine::SignalBus& signalBus) {
    SignalBus = &signalBus;
}

// The consent is stored within the signal, before the popup goes.
void GDPRPopup::OnAccept() {
    if (SignalBus != nullptr) SignalBus->Fire(GDPRAcceptSignal(true));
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
    // The address is tested first because both messages further down quote it.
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
