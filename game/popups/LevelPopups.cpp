#include "game/popups/LevelPopups.h"

#include "game/data/GameDataModel.h"
#include "game/data/StarsChestModel.h"
#include "game/data/ThemeAlbum.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/DeveloperPopup.h"
#include "game/popups/NewTilesPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"

namespace unstack {

namespace {

PopupsManager* Layer() {
    return PopupsManager::Instance.Get();
}

}  // namespace

void LevelPopups::ShowRateUs() {
    if (PopupsManager* popups = Layer()) popups->Show<RateUsPopup>();
}

void LevelPopups::ShowDeveloper() {
    if (PopupsManager* popups = Layer()) popups->Show<DeveloperPopup>();
}

void LevelPopups::ShowTimesUp() {
    if (PopupsManager* popups = Layer()) popups->Show<TimesUpPopup>();
}

void LevelPopups::ShowAddBooster(HintType type) {
    if (PopupsManager* popups = Layer()) {
        if (AddHintPopup* popup = popups->Show<AddHintPopup>()) popup->Setup(type);
    }
}

bool LevelPopups::IsVictoryShowing() const {
    const PopupsManager* popups = Layer();
    // The new tiles lead to the victory: the win is under way while they show.
    return popups != nullptr && (popups->IsShowed<VictoryPopup>() || popups->IsShowed<NewTilesPopup>());
}

void LevelPopups::ShowVictory(std::int32_t stars) {
    PopupsManager* popups = Layer();
    if (popups == nullptr) return;
    if (GameDataModel != nullptr && StarsChest != nullptr && Album != nullptr) {
        const std::int32_t level = GameDataModel->Level();
        Album->MarkPlayed(level);
        if (const auto theme = Album->NewThemeAt(level + 1)) {
            if (NewTilesPopup* tiles = popups->Show<NewTilesPopup>()) {
                tiles->SetupData(ThemeAlbum::CubeSprites(*theme));
                // The win is stored now, as the victory stores it, and the tiles count as met once
                // shown: a game that ends before the claim neither replays the level nor pays it
                // twice, and goes on at the next level.
                const VictoryPopup::StoredWin win = VictoryPopup::StoreWin(*StarsChest, *GameDataModel, stars);
                Album->MarkSeen(level + 1);
                tiles->SetupVictory(win, nullptr);
                return;
            }
        }
    }
    if (VictoryPopup* victory = popups->Show<VictoryPopup>()) victory->Setup(stars);
}

}  // namespace unstack
