/*
 * Takes the loading scene from the consent question to the request for the game scene. Start
 * checks the ads service: a known answer starts the bar at once, otherwise the controller
 * subscribes, shows the popup and waits for OnConsentUpdated. The bar is a tween from 0 to 1 whose
 * completion calls the scene loader. Both the subscription and the tween call back into this
 * object, so OnDestroy ends them.
 */
#include "game/boot/LoadingController.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsService.h"
#include "game/popups/GDPRPopup.h"
#include "game/popups/PopupsManager.h"

namespace unstack {

void LoadingController::Inject(engine::DiContainer& container) {
    // The class name is qualified because the member AdsService hides it inside this class.
    Construct(container.Bus(), container.Resolve<unstack::AdsService>());
    // The loader is optional: without one the bar still fills, and its completion only logs a
    // warning.
    loader_ = container.TryResolve<engine::SceneLoader>();
}

void LoadingController::Construct(engine::SignalBus& signalBus, unstack::AdsService& adsService) {
    SignalBus = &signalBus;
    AdsService = &adsService;
}

void LoadingController::Awake() {
    if (Slider != nullptr) Slider->SetFillAmount(0.0f);
}

void LoadingController::Start() {
    engine::Log::Info("Loading: this platform asks for no tracking permission");
    ConcentComplete();
}

void LoadingController::ConcentComplete() {
    if (AdsService == nullptr) return;
    // With an answer already known nothing is subscribed, so subscribed_ stays false and
    // Unsubscribe has nothing to do later.
    if (AdsService->HasAnswered()) {
        StartLoading();
        return;
    }
    // Adding runs the callback once at once; without an answer it does nothing.
    subscribed_ = true;
    consentToken_ = AdsService->AddConsentUpdated([this] { OnConsentUpdated(); });
    if (PopupsManager* popups = PopupsManager::Instance.Get()) {
        popups->Show<GDPRPopup>();
    } else {
        engine::Log::Warning("Loading: no popup manager to ask for consent");
    }
}

void LoadingController::OnConsentUpdated() {
    // The first run comes from inside AddConsentUpdated, before the token is known.
    if (AdsService == nullptr || !AdsService->HasAnswered() || !consentToken_) return;
    // Ending the subscription first means that a later change of the answer no longer reaches this
    // controller.
    Unsubscribe();
    StartLoading();
}

void LoadingController::StartLoading() {
    // A second call while the bar is filling is ignored, so the progress does not jump back to 0.
    if (loadTween_.IsActive()) return;
    loadTween_ =
        GetEngine()
            .Tweens()
            .FloatValue(0.0f, 1.0f, timeLoading, [this](float value) { OnValueChange(value); })
            .OnComplete([this] {
                if (loader_ != nullptr) {
                    // The name has to equal GameScene::kName: GameApplication logs an unknown name
                    // and stays in the loading scene.
                    loader_->LoadScene(kGameSceneName);
                } else {
                    engine::Log::Warning("Loading: nothing loads the scene " + std::string(kGameSceneName));
                }
            });
}

void LoadingController::OnValueChange(float value) {
    if (Slider != nullptr) Slider->SetFillAmount(value);
}

void LoadingController::Unsubscribe() {
    // Reached both when consent arrives and on destruction; the flag lets only the first call
    // after subscribing remove the token.
    if (!subscribed_) return;
    subscribed_ = false;
    if (AdsService != nullptr) AdsService->RemoveConsentUpdated(consentToken_);
    consentToken_ = {};
}

void LoadingController::OnDestroy() {
    // The ads service outlives this scene: it must not call back into a controller that has gone.
    Unsubscribe();
    // The tween's callbacks hold this controller, so a bar still filling must stop here.
    loadTween_.Kill();
}

}  // namespace unstack
