/*
 * Turns a star choice into a rating of 1 to 5 and reports it through the signal bus and the game
 * data model. Inject must have found no faults before the handlers run, because they use the bus,
 * the model and the tip unchecked. Show clears the choice, OnStarSelected changes it and
 * OnRatePressed acts on it. The popup then closes at once, or shows its thanks until a delayed
 * call closes it.
 */
#include "game/popups/RateUsPopup.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/Engine.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/scene/Node.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Image.h"
#include "game/data/AppSettings.h"
#include "game/data/GameDataModel.h"
#include "game/popups/OpenLink.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/StatisticsSignals.h"

namespace unstack {

void RateUsPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* model = wiring.Resolve<unstack::GameDataModel>();
    wiring.RequireAll(Stars, "Stars");
    wiring.Require(Tip, "Tip");
    // A null model is already a fault, so the dereference below is reached only with a model
    // bound.
    if (!wiring.Complete()) return;
    // Optional: a machine may have nothing that opens the store page.
    device_ = container.TryResolve<engine::IDevice>();
    settings_ = container.TryResolve<AppSettings>();
    Construct(wiring.Bus(), *model);
}

void RateUsPopup::Construct(engine::SignalBus& signalBus, unstack::GameDataModel& gameDataModel) {
    SignalBus = &signalBus;
    GameDataModel = &gameDataModel;
}

void RateUsPopup::Show() {
    Popup::Show();
    SelectedIndex = -1;
    Tip->SetActive(false);
    if (Thanks != nullptr) Thanks->SetActive(false);
    thanking_ = false;
    // ThankAndClose hides the stars and disables the rate button on this same object, so a later
    // opening has to undo both.
    for (engine::Image* star : Stars) star->GetNode().SetActive(true);
    if (RateButton != nullptr) RateButton->interactable = true;
    ShowStars();
}

void RateUsPopup::OnStarSelected(std::string_view index) {
    std::int32_t parsed = -1;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), parsed);
    // The whole text must be a number in range: "3" passes, while "3x" stops before the end, ""
    // yields an error and "-1" is below 0. A rejected index leaves the earlier choice in place.
    if (error != std::errc() || end != index.data() + index.size() || parsed < 0 ||
        parsed >= static_cast<std::int32_t>(Stars.size())) {
        engine::Log::Warning("RateUsPopup: no star \"" + std::string(index) + "\"");
        return;
    }
    SelectedIndex = parsed;
    ShowStars();
}

void RateUsPopup::ShowStars() {
    for (std::size_t i = 0; i < Stars.size(); ++i) {
        // Every star up to the chosen one lights: index 2 lights stars 0, 1 and 2, and -1 lights
        // none.
        const bool selected = static_cast<std::int32_t>(i) <= SelectedIndex;
        Stars[i]->sprite = selected ? SelectedStar : UnselectedStar;
    }
}

void RateUsPopup::OnRatePressed() {
    std::int32_t rating = 0;
    // Indexes count from 0, so 4 is the fifth star, the only choice that tries the store page.
    if (SelectedIndex == 4) {
        rating = 5;
        if (!OpenStorePage()) {
            // No store to send the player to: thank them here, and close a moment later.
            SignalBus->Fire(StatisticsRateUsSignal(rating));
            GameDataModel->DoRate();
            ThankAndClose();
            return;
        }
    } else if (SelectedIndex < 0) {
        // Nothing is reported here and the popup stays open, so the player can still choose a
        // star.
        Tip->SetActive(true);
        return;
    } else {
        rating = SelectedIndex + 1;
    }
    SignalBus->Fire(StatisticsRateUsSignal(rating));
    GameDataModel->DoRate();
    CloseSelf();
}

void RateUsPopup::OnClosePressed() {
    // Reports 0, a value no star gives, and leaves DoRate uncalled.
    SignalBus->Fire(StatisticsRateUsSignal(0));
    CloseSelf();
}

bool RateUsPopup::OpenStorePage() {
    if (device_ == nullptr || settings_ == nullptr) {
        engine::Log::Info("RateUsPopup: no device to open the store page");
        return false;
    }
    const std::string url = settings_->StorePageFor(device_->PlatformName(), device_->ApplicationIdentifier());
    if (url.empty()) {
        engine::Log::Info("RateUsPopup: no store page on " + device_->PlatformName());
        return false;
    }
    return OpenLink(device_, url, "RateUsPopup");
}

void RateUsPopup::ThankAndClose() {
    for (engine::Image* star : Stars) star->GetNode().SetActive(false);
    Tip->SetActive(false);
    if (Thanks != nullptr) Thanks->SetActive(true);
    thanking_ = true;
    if (RateButton != nullptr) RateButton->interactable = false;
    engine::Handle<RateUsPopup> self(this);
    GetEngine()
        .Tweens()
        .DelayedCall(kThanksSeconds,
                     [self] {
                         // The popup may be gone by then, or closed and opened again within the
                         // delay; Show has cleared thanking_ in the second case, so the old call
                         // leaves the new opening alone.
                         if (RateUsPopup* popup = self.Get(); popup != nullptr && popup->thanking_) popup->CloseSelf();
                     })
        .SetUpdate(true);
}

}  // namespace unstack
