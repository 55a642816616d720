#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/signals/SignalBus.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class IDevice;
class Image;
class Node;
}  // namespace unstack::engine

namespace unstack {

struct AppSettings;
class GameDataModel;

// Asks the player for a rating of one to five stars. Five stars lead to the app's store page where
// the platform has one (the settings say), and otherwise the popup thanks the player and closes a
// moment later; any rating marks the player as rated, so the prompt stops coming back. Closing it
// rates nothing.
class RateUsPopup : public Popup {
public:
    // How long the thanks stay up where there is no store page to open.
    static constexpr float kThanksSeconds = 1.5f;

    // The five star buttons, left to right.
    std::vector<engine::Image*> Stars;
    // The hint shown when the player rates without choosing a star.
    engine::Node* Tip = nullptr;
    // Shown in place of the stars when five stars have no store page to open.
    engine::Node* Thanks = nullptr;
    engine::Sprite SelectedStar;
    engine::Sprite UnselectedStar;
    // The chosen star; -1 when none.
    std::int32_t SelectedIndex = -1;
    engine::Button* RateButton = nullptr;
    engine::Button* CloseButton = nullptr;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, unstack::GameDataModel& gameDataModel);

    // Opens with no star chosen and the tip hidden.
    void Show() override;

    // `index` is the star's position as decimal text, "0" to "4", as each star button passes it.
    void OnStarSelected(std::string_view index);
    void OnRatePressed();
    void OnClosePressed();

private:
    void ShowStars();
    // False when nothing was opened.
    bool OpenStorePage();
    void ThankAndClose();

    engine::SignalBus* SignalBus = nullptr;
    unstack::GameDataModel* GameDataModel = nullptr;
    engine::IDevice* device_ = nullptr;
    const AppSettings* settings_ = nullptr;
    bool thanking_ = false;  // from the thanks until the next opening
};

}  // namespace unstack
