#pragma once

#include "game/level/ILevelPopups.h"

namespace unstack {

class GameDataModel;
class StarsChestModel;
class ThemeAlbum;

// The popups a level opens, through the scene's popup layer. Each call does nothing while the
// scene has no popup layer up (one being torn down).
//
// A win whose next level plays in a cube theme the player has not met opens the new-tiles popup
// with that theme's cubes first; its claim opens the victory and stores the theme as met. Without
// the model and the album (a bare test scene) the victory opens at once.
class LevelPopups final : public ILevelPopups {
public:
    LevelPopups() = default;
    LevelPopups(unstack::GameDataModel* gameDataModel, unstack::StarsChestModel* starsChest, ThemeAlbum* themeAlbum)
        : GameDataModel(gameDataModel), StarsChest(starsChest), Album(themeAlbum) {}

    void ShowRateUs() override;
    void ShowDeveloper() override;
    void ShowTimesUp() override;
    void ShowAddBooster(HintType type) override;
    bool IsVictoryShowing() const override;
    void ShowVictory(std::int32_t stars) override;

private:
    unstack::GameDataModel* GameDataModel = nullptr;
    unstack::StarsChestModel* StarsChest = nullptr;
    ThemeAlbum* Album = nullptr;
};

}  // namespace unstack
