/*
 * Plays the sequence that follows a won level as a chain of callbacks, where the end of one step
 * starts the next. The win is already in the models when the chain begins, so it is drawn from the
 * earlier values kept in StoredWin: first the level-chest bar, then a level chest if one is
 * complete, then the flight of stars, and last the star chest or the buttons. Each callback goes
 * through Guard, so a Hide or a new Setup breaks the chain. Inject must have succeeded before
 * Setup, since the steps use the service pointers without checking them.
 */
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
#include "game/popups/PopupWiring.h"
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

// Enables the button even when hiding it, which undoes the disabling in OnNextLevelPressed, so a
// popup set up for another win gets working buttons again.
void SetShown(engine::Button& button, bool shown) {
    button.GetNode().SetActive(shown);
    button.SetEnabled(true);
}

}  // namespace

Popup* VictoryPopup::OpenChestPopup(ChestType type) {
    PopupsManager* manager = PopupsManager::Instance.Get();
    ChestPopup* chest = manager != nullptr ? manager->Show<ChestPopup>() : nullptr;
    if (chest != nullptr) chest->SetupChest(type);
    return chest;
}

void VictoryPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* model = wiring.Resolve<GameDataModel>();
    auto* chest = wiring.Resolve<unstack::StarsChestModel>();
    auto* ads = wiring.Resolve<unstack::AdsService>();
    wiring.RequireWithParts(StarsThrow, "StarsThrow");
    wiring.RequireWithParts(StarsMultiplyThrow, "StarsMultiplyThrow");
    wiring.Require(StarsText, "StarsText");
    wiring.Require(PrizeDescription, "PrizeDescription");
    wiring.Require(SecondNextLevel, "SecondNextLevel");
    wiring.Require(NextLevel, "NextLevel");
    wiring.RequireWithParts(StarChestContainer, "StarChestContainer");
    wiring.RequireWithParts(LevelChestContainer, "LevelChestContainer");
    wiring.RequireWithParts(MultiplyContainer, "MultiplyContainer");
    wiring.Require(confetti1, "confetti1");
    wiring.Require(confetti2, "confetti2");
    wiring.Require(OpenChest, "OpenChest");
    // The resolved pointers are dereferenced only once every service and part has been found;
    // otherwise Initialize is not called and the service members stay null.
    if (wiring.Complete()) Initialize(wiring.Bus(), *model, *chest, *ads);
}

void VictoryPopup::Initialize(engine::SignalBus& signalBus, GameDataModel& dataModel,
                              unstack::StarsChestModel& starsChestModel, unstack::AdsService& adsService) {
    SignalBus = &signalBus;
    DataModel = &dataModel;
    StarsChestModel = &starsChestModel;
    AdsService = &adsService;
}

bool VictoryPopup::HasVideo() const {
    return AdsService->HasRewardedVideo();
}

// Remembers the run number at the time of wrapping, not of running. A step wrapped in run 3 is
// dropped once Hide has moved run_ to 4. The handle is tested before run_ is read, because both
// that read and the step's raw `this` need a living popup.
std::function<void()> VictoryPopup::Guard(std::function<void()> step) {
    engine::Handle<VictoryPopup> self(this, Life());
    const std::uint32_t run = run_;
    return [self, run, step = std::move(step)] {
        if (self && self.Get()->run_ == run) step();
    };
}

void VictoryPopup::Show() {
    Popup::Show();
    confetti1->Play();
    confetti2->Play();
}

void VictoryPopup::Hide() {
    ++run_;
    levelChestDelay_.Kill();
    MultiplyContainer->PauseArrow();
    Popup::Hide();
}

void VictoryPopup::Setup(std::int32_t starsCount) {
    Setup(StoreWin(*StarsChestModel, *DataModel, starsCount));
}

void VictoryPopup::Setup(const StoredWin& win) {
    // Must come before the first Guard below: a callback wrapped earlier would carry the old
    // number and never run.
    ++run_;
    StarsCount = win.stars;
    PrepareStarsChest(win);
    LevelChestContainer->SetupProgress(win.giftBefore);
    levelChestComplete_ = win.levelChestComplete;
    levelChestDelay_.Kill();
    // Two guards are needed, one for the delay and one for the bar's own callback, because the
    // popup can be hidden during either wait.
    levelChestDelay_ =
        GetEngine()
            .Tweens()
            .DelayedCall(kLevelChestDelay, Guard([this] {
                             LevelChestContainer->AddProgress(Guard([this] { OnLevelChestFilled(); }));
                         }))
            .SetUpdate(true);
}

void VictoryPopup::SetMultiplyVisible(bool complete) {
    MultiplyContainer->GetNode().SetActive(!complete && HasVideo());
}

// The win is the player's at once, all of it together: the stars, the level-chest bar and the
// next level. Leaving from here on neither replays the level nor pays it again; what the popup
// shows next is the win landing, and the way on only moves the player on. The multiplied extra is
// paid when its video has been watched.
VictoryPopup::StoredWin VictoryPopup::StoreWin(unstack::StarsChestModel& starsChest, GameDataModel& dataModel,
                                               std::int32_t stars) {
    StoredWin win;
    win.stars = stars;
    // These reads must stay above AddStars and dataModel.StoreWin. The completeness question
    // passes the stars as still to be added, and the three values are the starting points of the
    // animations.
    win.starsChestComplete = starsChest.IsChestComplete(stars);
    win.starsBefore = starsChest.GetValue();
    win.starsMax = starsChest.GetMaxValue();
    win.giftBefore = dataModel.GiftProgress();
    starsChest.AddStars(stars);
    win.levelChestComplete = dataModel.StoreWin();
    return win;
}

void VictoryPopup::PrepareStarsChest(const StoredWin& win) {
    const bool complete = win.starsChestComplete;
    starsChestComplete_ = complete;
    starsBefore_ = win.starsBefore;
    SetMultiplyVisible(complete);
    PrizeDescription->GetNode().SetActive(complete);
    MultiplyContainer->ResetArrow();
    // Both ways on stay hidden until OnStarsLanded, so the player cannot leave by them while the
    // chests are still filling.
    SetShown(*NextLevel, false);
    SetShown(*SecondNextLevel, false);
    StarsText->text = std::to_string(StarsCount);
    StarChestContainer->SetupProgress(win.starsBefore, win.starsMax);
}

// Runs at the end of each bar animation, whether or not the chest is complete; the stored flag
// decides if a chest opens before the stars fly.
void VictoryPopup::OnLevelChestFilled() {
    engine::Log::Info("ProcessLevelChest complete");
    if (!levelChestComplete_) {
        StarsToChest();
        return;
    }
    Popup* chest = OpenChest(ChestType::LEVEL_CHEST);
    // Shared by both outcomes: run at once when there is no chest popup, or when that popup
    // closes. The bar is redrawn from the model, since the animated one still shows the finished
    // chest.
    auto resume = Guard([this] {
        LevelChestContainer->SetupProgress(DataModel->GiftProgress());
        StarsToChest();
    });
    if (chest == nullptr) {
        resume();
        return;
    }
    chest->AddOnCloseAction(std::move(resume));
}

void VictoryPopup::StarsToChest() {
    const bool complete = starsChestComplete_;
    // Asked again because a video may have become ready, or stopped being ready, since Setup.
    SetMultiplyVisible(complete);
    // Counted from where the chest stood before the win, which stored them already.
    StarChestContainer->AnimateProgress(starsBefore_, StarsChestModel->GetMaxValue(), StarsCount,
                                        StarsThrow->GetThrowDuration());
    StarsThrow->Throw(Guard([this, complete] { OnStarsLanded(complete); }));
}

void VictoryPopup::OnStarsLanded(bool chestComplete) {
    if (chestComplete) {
        OpenStarChestAndClose();
        return;
    }
    // Read once, so that exactly one of the two buttons is shown: NextLevel with a video,
    // SecondNextLevel without.
    const bool video = HasVideo();
    if (MultiplyContainer->GetNode().ActiveSelf() && video) MultiplyContainer->StartMultiplyArrow();
    SetShown(*NextLevel, video);
    SetShown(*SecondNextLevel, !video);
}

// With a chest popup this fires no level signals itself and only closes; the fallback below goes
// through the interstitial to the next level.
void VictoryPopup::OpenStarChestAndClose() {
    StarsChestModel->ResetChest();
    Popup* chest = OpenChest(ChestType::STAR_CHEST);
    if (chest == nullptr) {
        // No chest popup to end the level: end it here.
        InterstitialThenNextLevel();
        return;
    }
    CloseSelf();
}

void VictoryPopup::OnMultiplyPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    MultiplyContainer->OnMultiplyPressed();
    // Takes away the other way on while the video is being requested, so the win cannot continue
    // along two paths.
    SetShown(*NextLevel, false);
    auto succeeded = Guard([this] {
        // The extra comes on top of the stars stored at the win: 5 stars with a multiplier of 3
        // give an extra 15, added to the 5 already in the chest.
        const std::int32_t extra = StarsCount * MultiplyContainer->CurrentMultiplier;
        // Reads the chest value before AddStars below raises it; with the order swapped, the bar
        // would start where it should end.
        StarChestContainer->AnimateProgress(StarsChestModel->GetValue(), StarsChestModel->GetMaxValue(),
                                            extra, StarsMultiplyThrow->GetThrowDuration());
        StarsMultiplyThrow->Throw(Guard([this] { OnMultipliedStarsLanded(); }));
        StarsChestModel->AddStars(extra);
    });
    // Without the reward the popup goes straight to the next level, skipping the interstitial.
    auto failed = Guard([this] { NextLevelAndClose(); });
    SignalBus->Fire(
        ShowRewardedAdsSignal(RewardedAdsAction(RewardedAdsPlacement::multiply_stars, succeeded, failed)));
}

void VictoryPopup::OnMultipliedStarsLanded() {
    // Passes 0 because the extra was added to the model when the throw began, so no stars are left
    // to count.
    if (StarsChestModel->IsChestComplete(0)) {
        OpenStarChestAndClose();
        return;
    }
    InterstitialThenNextLevel();
}

void VictoryPopup::OnNextLevelPressed() {
    SignalBus->Fire(PlaySoundSignal("click"));
    // One way on per win, however often the buttons are tapped while the interstitial decides.
    NextLevel->SetEnabled(false);
    SecondNextLevel->SetEnabled(false);
    InterstitialThenNextLevel();
}

void VictoryPopup::InterstitialThenNextLevel() {
    // The next level starts from the ad's callback, and the guard drops that callback if the popup
    // was hidden meanwhile.
    SignalBus->Fire(ShowInterstitialAdsSignal(
        InterstitialAdsAction(InterstitialAdsPlacement::win, Guard([this] { NextLevelAndClose(); }))));
}

void VictoryPopup::NextLevelAndClose() {
    SignalBus->Fire(LevelCompleteSignal{});
    SignalBus->Fire(StartGameSignal{});
    CloseSelf();
}

}  // namespace unstack
