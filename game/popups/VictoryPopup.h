#pragma once

#include <cstdint>
#include <functional>

#include "engine/signals/SignalBus.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/ChestType.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Label;
}  // namespace unstack::engine

namespace unstack {

class AdsService;
class ConfettiBurst;
class GameDataModel;
class LevelChestContainer;
class MultiplyContainer;
class StarChestContainer;
class StarsChestModel;
class ThrowObjects;

// Opens when a level is won: fills a bar of the level chest, flies the stars won into the stars
// chest, offers to multiply them for a rewarded video, opens a chest when one is complete, and
// leads on to the next level.
class VictoryPopup : public Popup {
public:
    // Opens the chest popup for a chest of `type` and returns it, or null when the scene has none;
    // the victory popup then goes on as if that chest popup had closed at once.
    using ChestOpener = std::function<Popup*(ChestType)>;

    ThrowObjects* StarsThrow = nullptr;
    ThrowObjects* StarsMultiplyThrow = nullptr;
    engine::Label* StarsText = nullptr;
    // Shown in place of the multiplier when this win completes the stars chest.
    engine::Label* PrizeDescription = nullptr;
    // The way on when no video is ready.
    engine::Button* SecondNextLevel = nullptr;
    // The way on beside the multiplier offer.
    engine::Button* NextLevel = nullptr;
    unstack::StarChestContainer* StarChestContainer = nullptr;
    unstack::LevelChestContainer* LevelChestContainer = nullptr;
    unstack::MultiplyContainer* MultiplyContainer = nullptr;
    ConfettiBurst* confetti1 = nullptr;
    ConfettiBurst* confetti2 = nullptr;

    // Stars won in this level, set by Setup.
    std::int32_t StarsCount = 0;

    // The chest popup is reached through this; by default the scene's ChestPopup, set up for the
    // chest. A scene without one skips the chest and the win goes on.
    ChestOpener OpenChest = &OpenChestPopup;
    static Popup* OpenChestPopup(ChestType type);

    static constexpr float kLevelChestDelay = 0.3f;

    // Resolves the services and checks every part above (see PopupWiring).
    void Inject(engine::DiContainer& container) override;
    void Initialize(engine::SignalBus& signalBus, GameDataModel& dataModel, StarsChestModel& starsChestModel,
                    AdsService& adsService);

    // A win as it was stored, the moment it was won: the stars into the stars chest, the level
    // chest's bar and the next level (GameDataModel::StoreWin), with where the chests stood before,
    // which the popup shows the win from. The popup may open later than the win (after the new
    // tiles): leaving in between neither replays the level nor loses it.
    struct StoredWin {
        std::int32_t stars = 0;
        std::int32_t starsBefore = 0;   // the stars chest's value before the win
        std::int32_t starsMax = 0;      // and its size
        std::int32_t giftBefore = 0;    // the level chest's bar before the win
        bool starsChestComplete = false;
        bool levelChestComplete = false;
    };
    static StoredWin StoreWin(unstack::StarsChestModel& starsChest, GameDataModel& dataModel, std::int32_t stars);

    // Called by the opener right after the popup is shown, once per win: stores the win, then runs
    // the whole win sequence.
    void Setup(std::int32_t starsCount);
    // The same for a win stored already.
    void Setup(const StoredWin& win);
    void Show() override;
    // Stops what is still pending of the sequence, so a popup closed early starts nothing later.
    void Hide() override;

    void OnMultiplyPressed();
    void OnNextLevelPressed();

private:
    bool HasVideo() const;
    void PrepareStarsChest(const StoredWin& win);
    void SetMultiplyVisible(bool complete);
    void OnLevelChestFilled();
    void StarsToChest();
    void OnStarsLanded(bool chestComplete);
    void OnMultipliedStarsLanded();
    void OpenStarChestAndClose();
    // The interstitial, if one is due, then the next level.
    void InterstitialThenNextLevel();
    void NextLevelAndClose();
    // Wraps a continuation so that it runs only while this Setup's sequence is still live.
    std::function<void()> Guard(std::function<void()> step);

    engine::SignalBus* SignalBus = nullptr;
    GameDataModel* DataModel = nullptr;
    unstack::StarsChestModel* StarsChestModel = nullptr;
    unstack::AdsService* AdsService = nullptr;

    // The stars chest before this win's stars, and which chests the win completes; set by Setup.
    std::int32_t starsBefore_ = 0;
    bool starsChestComplete_ = false;
    bool levelChestComplete_ = false;

    engine::TweenHandle levelChestDelay_;
    // Bumped by every Setup and Hide: continuations of an earlier run see it changed and stop.
    std::uint32_t run_ = 0;
};

}  // namespace unstack
