#pragma once

#include <cstdint>

#include "engine/signals/SignalBus.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/ChestSettings.h"
#include "game/data/ChestType.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace unstack::engine

namespace unstack {

class AdsService;
class GameDataModel;
class GameMeta;

// Opens a chest, the stars chest or the level chest, and grants its prize: a fixed prize the very
// first time the player opens any chest, a random one of the chest's list afterwards. The prize can
// be doubled for a rewarded video. A stars chest ends the level, and stays up through the
// interstitial that may come between the levels; a level chest
// leaves that to whoever opened it (through its close action).
class ChestPopup : public Popup {
public:
    engine::Image* OpenedChest = nullptr;
    engine::Image* ClosedChest = nullptr;
    engine::Image* AwardIcon = nullptr;
    engine::Label* AwardCount = nullptr;
    engine::Button* x2Btn = nullptr;
    engine::Button* ReceiveBtn = nullptr;
    // A shine behind the chest, turning while the popup is up.
    engine::Node* Wheel = nullptr;
    // Pieces of confetti under one node, thrown out from its centre when the chest opens.
    engine::Node* Confetti = nullptr;
    // The heading, which names the chest.
    engine::Label* TitleText = nullptr;

    // Set by SetupChest; null before the first one.
    const ChestSettings* CurrentChestSettings = nullptr;
    ChestSettings::ChestAward ChestAward;

    // The opening, from Show: the closed chest wobbles, bursts open with the confetti and the
    // prize, then the buttons come.
    static constexpr float kOpenAt = 0.9f;
    static constexpr float kButtonsAt = 1.4f;
    // After the buttons, how long the plain claim waits, so the video offer is seen first.
    static constexpr float kReceiveDelay = 2.0f;

    void Inject(engine::DiContainer& container) override;
    void Construct(engine::SignalBus& signalBus, GameDataModel& dataModel, AdsService& adsService,
                   const GameMeta& gameMeta);

    void Show() override;
    void Hide() override;

    // Called by the opener right after the popup is shown.
    void SetupChest(ChestType type);

    void PlayConfetti();
    void ShowButtons();

    void On2XPressed();
    void OnReceivePressed();

private:
    void PlayOpening();
    void ShowAwardCount(std::int32_t count);
    void DoubleAward();
    void GetPrize(std::int32_t multiplier);
    bool IsStarChest() const;
    // Pays the prize `multiplier` times and closes; a stars chest first asks for the
    // between-levels interstitial and does both, after moving on to the next level, once it is over.
    void ClaimAndGoOn(std::int32_t multiplier);

    engine::SignalBus* SignalBus = nullptr;
    GameDataModel* DataModel = nullptr;
    unstack::AdsService* AdsService = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;

    engine::SequenceHandle opening_;
    engine::SequenceHandle breathing_;
    engine::SequenceHandle doubling_;
    engine::TweenHandle receiveDelay_;
};

}  // namespace unstack
