#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"

namespace unstack::engine {
class Image;
class SceneLoader;
}  // namespace unstack::engine

namespace unstack {

class AdsService;

// The loading scene's flow: the player's ads consent first (the consent popup until it is given),
// then the loading bar fills over `timeLoading` seconds, then the game scene replaces this one.
class LoadingController : public engine::Component {
public:
    static constexpr const char* kGameSceneName = "GameScene";

    // The loading bar: its fill amount shows the progress.
    engine::Image* Slider = nullptr;
    float timeLoading = 3.0f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, unstack::AdsService& adsService);

    void ConcentComplete();
    void OnConsentUpdated();
    void StartLoading();
    void OnValueChange(float value);

    // Waiting for the player's consent; false once the bar has started.
    bool WaitingForConsent() const { return subscribed_; }
    bool Loading() const { return loadTween_.IsActive(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::SignalBus* SignalBus = nullptr;
    unstack::AdsService* AdsService = nullptr;
    engine::SceneLoader* loader_ = nullptr;
    engine::SubscriptionToken consentToken_{};
    bool subscribed_ = false;
    engine::TweenHandle loadTween_;
};

}  // namespace unstack
