#pragma once

#include <cstdint>
#include <functional>

namespace unstack::engine {
class Button;
class Label;
class SignalBus;
}  // namespace unstack::engine

namespace unstack {

class AdsService;
class GameDataModel;

// What the time-up and lose popups share: an offer bought with coins or watched for, coins for a
// video, and a give-up button that waits a moment before it shows.
namespace coin_offer {

struct Views {
    engine::Button* buy = nullptr;
    engine::Label* price = nullptr;
    engine::Button* watch = nullptr;
    engine::Button* getMoney = nullptr;
    engine::Label* coins = nullptr;
};

// The offer at `price` coins: the video buttons only while a video is ready; the buy button beside
// them or alone in the middle, faded and unresponsive while the coins fall short; the balance.
void Show(const Views& views, AdsService& ads, const GameDataModel& model, std::int32_t price);

// Shows `button` after two seconds of real time. Not cancelled by an early close: the button then
// waits, shown, for the next opening.
void ShowLater(engine::Button* button);

// Gives up: an interstitial of placement restart, then, if `alive` says the popup is still there,
// the level restarts and `close` closes it.
void GiveUp(engine::SignalBus& bus, std::function<bool()> alive, std::function<void()> close);

}  // namespace coin_offer
}  // namespace unstack
