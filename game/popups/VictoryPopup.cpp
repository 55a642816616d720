#include "game/popups/VictoryPopup.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/StarsChestModel.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/ConfettiBurst.h"
#include "game/popups/LevelChestContainer.h"
#include "game/popups/MultiplyContainer.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/StarChestContainer.h"
#include "game/popups/ThrowObjects.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/RewardedAdsAction.h"
#include "game/signals/SoundsSignals.h"

namespace unstack {

namespace {

void SetShown(engine::Button* button, bool shown) {
    if (button == nullptr) return;
    button->GetNode().SetActive(shown);
    button->SetEnabled(true);
}

}  // namespace

Popup* VictoryPopup::OpenChestPopup(ChestType type) {
    PopupsManager* manager = PopupsManager::Instance.Get();
    ChestPopup* chest = manager != nullptr ? manager->Show<ChestPopup>() : nullptr;
    if (chest != nullptr) chest->SetupChest(type);
    return chest;
}

void VictoryPopup::Inject(engine::DiContainer& container) {
    SignalBus = &container.Bus();
    // View tests build the popup layer without the game's services; the popup then shows the stars
    // and goes straight on.
    auto* model = container.TryResolve<GameDataModel>();
    auto* chest = container.TryResolve<unstack::StarsChestModel>();
    auto* ads = container.TryResolve<unstack::AdsService>();
    if (model == nullptr || chest == nullptr || ads == nullptr) return;
    Initialize(container.Bus(), *model, *chest, *ads);
}

void VictoryPopup::Initialize(engine::SignalBus& signalBus, GameDataModel& dataModel,
                              unstack::StarsChestModel& starsChestModel, unstack::AdsService& adsService) {
    SignalBus = &signalBus;
    DataModel = &dataModel;
    StarsChestModel = &starsChestModel;
    AdsService = &adsService;
}

bool VictoryPopup::HasVideo() const {
    return AdsService != nullptr && AdsService->HasRewardedVideo();
}

std::function<void()> VictoryPopup::Guard(std::function<void()> step) {
    engine::Handle<VictoryPopup> self(this, Life());
    const std::uint32_t run = run_;
    return [self, run, step = std::move(step)] {
        if (self && self.Get()->run_ == run) step();
    };
}

void VictoryPopup::Show() {
    Popup::Show();
    if (confetti1 != nullptr) confetti1->Play();
    if (confetti2 != nullptr) confetti2->Play();
}

void VictoryPopup::Hide() {
    ++run_;
    levelChestDelay_.Kill();
    if (MultiplyContainer != nullptr) MultiplyContainer->PauseArrow();
    Popup::Hide();
}

void VictoryPopup::Setup(std::int32_t starsCount) {
    ++run_;
    StarsCount = starsCount;
    PrepareStarsChest();
    if (LevelChestContainer != nullptr) {
        LevelChestContainer->SetupProgress(DataModel != nullptr ? DataModel->GiftProgress() : 0);
    }
    levelChestDelay_.Kill();
    levelChestDelay_ =
        GetEngine()
            .Tweens()
            .DelayedCall(kLevelChestDelay, Guard([this] {
                             if (LevelChestContainer == nullptr) {
                                 OnLevelChestFilled();
                                 return;
                             }
                             LevelChestContainer->AddProgress(Guard([this] { OnLevelChestFilled(); }));
                         }))
            .SetUpdate(true);
}

void VictoryPopup::SetMultiplyVisible(bool complete) {
    if (MultiplyContainer != nullptr) MultiplyContainer->GetNode().SetActive(!complete && HasVideo());
}

void VictoryPopup::PrepareStarsChest() {
    const bool complete = StarsChestModel != nullptr && StarsChestModel->IsChestComplete(StarsCount);
    SetMultiplyVisible(complete);
    if (PrizeDescription != nullptr) PrizeDescription->GetNode().SetActive(complete);
    if (MultiplyContainer != nullptr) MultiplyContainer->ResetArrow();
    SetShown(NextLevel, false);
    SetShown(SecondNextLevel, false);
    if (StarsText != nullptr) StarsText->text = std::to_string(StarsCount);
    if (StarChestContainer != nullptr && StarsChestModel != nullptr) {
        StarChestContainer->SetupProgress(StarsChestModel->GetValue(), StarsChestModel->GetMaxValue());
    }
}

void VictoryPopup::OnLevelChestFilled() {
    engine::Log::Info("ProcessLevelChest complete");
    if (DataModel == nullptr) {
        StarsToChest();
        return;
    }
    DataModel->AddGiftProgress();
    if (DataModel->GiftProgress() != 0) {
        StarsToChest();
        return;
    }
    Popup* chest = OpenChest ? OpenChest(ChestType::LEVEL_CHEST) : nullptr;
    auto resume = Guard([this] {
        if (LevelChestContainer != nullptr) LevelChestContainer->SetupProgress(DataModel->GiftProgress());
        StarsToChest();
    });
    if (chest == nullptr) {
        resume();
        return;
    }
    chest->AddOnCloseAction(std::move(resume));
}

void VictoryPopup::StarsToChest() {
    const bool complete = StarsChestModel != nullptr && StarsChestModel->IsChestComplete(StarsCount);
    SetMultiplyVisible(complete);
    auto landed = Guard([this, complete] { OnStarsLanded(complete); });
    if (StarsThrow == nullptr) {
        landed();
    } else {
        if (StarChestContainer != nullptr && StarsChestModel != nullptr) {
            StarChestContainer->AnimateProgress(StarsChestModel->GetValue(), StarsChestModel->GetMaxValue(),
                                                StarsCount, StarsThrow->GetThrowDuration());
        }
        StarsThrow->Throw(std::move(landed));
    }
    // Stored before they land, so leaving mid-flight keeps them.
    if (StarsChestModel != nullptr) StarsChestModel->AddStars(StarsCount);
}

void VictoryPopup::OnStarsLanded(bool chestComplete) {
    if (chestComplete) {
        OpenStarChestAndClose();
        return;
    }
    const bool video = HasVideo();
    if (MultiplyContainer != nullptr && MultiplyContainer->GetNode().ActiveSelf() && video) {
        MultiplyContainer->StartMultiplyArrow();
    }
    SetShown(NextLevel, video);
    SetShown(SecondNextLevel, !video);
}

void VictoryPopup::OpenStarChestAndClose() {
    if (StarsChestModel != nullptr) StarsChestModel->ResetChest();
    Popup* chest = OpenChest ? OpenChest(ChestType::STAR_CHEST) : nullptr;
    if (chest == nullptr) {
        // No chest popup to end the level: end it here.
        InterstitialThenNextLevel();
        return;
    }
    CloseSelf();
}

void VictoryPopup::OnMultiplyPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    if (MultiplyContainer != nullptr) MultiplyContainer->OnMultiplyPressed();
    SetShown(NextLevel, false);
    auto succeeded = Guard([this] {
        const std::int32_t multiplier =
            MultiplyContainer != nullptr ? MultiplyContainer->CurrentMultiplier : 1;
        const std::int32_t extra = StarsCount * multiplier;
        auto landed = Guard([this] { OnMultipliedStarsLanded(); });
        if (StarsMultiplyThrow == nullptr) {
            if (StarsChestModel != nullptr) StarsChestModel->AddStars(extra);
            landed();
            return;
        }
        if (StarChestContainer != nullptr && StarsChestModel != nullptr) {
            StarChestContainer->AnimateProgress(StarsChestModel->GetValue(), StarsChestModel->GetMaxValue(),
                                                extra, StarsMultiplyThrow->GetThrowDuration());
        }
        StarsMultiplyThrow->Throw(std::move(landed));
        if (StarsChestModel != nullptr) StarsChestModel->AddStars(extra);
    });
    auto failed = Guard([this] { NextLevelAndClose(); });
    if (AdsService == nullptr) {
        failed();
        return;
    }
    SignalBus->Fire(
        ShowRewardedAdsSignal(RewardedAdsAction(RewardedAdsPlacement::multiply_stars, succeeded, failed)));
}

void VictoryPopup::OnMultipliedStarsLanded() {
    if (StarsChestModel != nullptr && StarsChestModel->IsChestComplete(0)) {
        OpenStarChestAndClose();
        return;
    }
    InterstitialThenNextLevel();
}

void VictoryPopup::OnNextLevelPressed() {
    if (SignalBus == nullptr) return;
    SignalBus->Fire(PlaySoundSignal("click"));
    // One way on per win, however often the buttons are tapped while the interstitial decides.
    if (NextLevel != nullptr) NextLevel->SetEnabled(false);
    if (SecondNextLevel != nullptr) SecondNextLevel->SetEnabled(false);
    InterstitialThenNextLevel();
}

void VictoryPopup::InterstitialThenNextLevel() {
    auto next = Guard([this] { NextLevelAndClose(); });
    if (AdsService == nullptr) {
        next();
        return;
    }
    SignalBus->Fire(ShowInterstitialAdsSignal(InterstitialAdsAction(InterstitialAdsPlacement::win, next)));
}

void VictoryPopup::NextLevelAndClose() {
    SignalBus->Fire(LevelCompleteSignal{});
    SignalBus->Fire(StartGameSignal{});
    CloseSelf();
}

}  // namespace unstack
