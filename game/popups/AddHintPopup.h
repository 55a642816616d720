#pragma once

#include "engine/assets/Assets.h"
#include "engine/math/Math.h"
#include "game/data/HintType.h"
#include "game/popups/Popup.h"

namespace unstack::engine {
class Button;
class Image;
class Label;
class RectTransform;
class SignalBus;
}  // namespace unstack::engine

namespace unstack {

class AdsService;
class GameDataModel;
class GameMeta;

// Sells a booster when the player has none left: hints or undos, as set up by the opener. A pack
// for coins, one booster for a rewarded video, or coins for a video. It spends nothing itself: it
// fires the command signals, whose commands pay and grant.
class AddHintPopup : public Popup {
public:
    // Hidden by the scene; shown 2 s after the popup shows, so the offer is seen before it can
    // be dismissed.
    engine::Button* CloseButton = nullptr;
    engine::Button* BuyButton = nullptr;
    engine::Button* WatchButton = nullptr;
    engine::Button* GetMoneyButton = nullptr;
    engine::Image* HintIcon = nullptr;
    engine::Label* HintCount = nullptr;
    engine::Image* WatchHintIcon = nullptr;
    // The popup's heading, which names the booster on sale.
    engine::Label* TitleText = nullptr;
    // The pack's price on the buy button.
    engine::Label* BuyPrice = nullptr;
    // The coins a video gives, on the get-money button.
    engine::Label* GetMoneyAmount = nullptr;
    // The line over the offers, which mentions videos only while one is offered.
    engine::Label* OfferText = nullptr;

    engine::Sprite HintSprite;
    engine::Sprite UndoSprite;
    engine::Sprite WatchHintSprite;
    engine::Sprite WatchUndoSprite;
    // The buy button's face, and its greyed face while the coins do not pay for the pack.
    engine::Sprite BuySprite;
    engine::Sprite BuyOffSprite;
    // The video-offer sprites' own sizes, which the icon takes when it changes sprite.
    engine::Vec2 WatchHintSpriteSize{100.0f};
    engine::Vec2 WatchUndoSpriteSize{100.0f};

    // The booster on sale.
    HintType Type = HintType::HINT;

    // Where the buy button sits beside the video offer, and alone.
    static constexpr engine::Vec2 kBuyBesideWatch{-220.0f, -305.0f};
    static constexpr engine::Vec2 kBuyAlone{0.0f, -305.0f};

    void Inject(engine::DiContainer& container) override;
    void Construct(unstack::AdsService& adsService, unstack::GameDataModel& gameDataModel,
                   engine::SignalBus& signalBus, const unstack::GameMeta& gameMeta);

    void Show() override;
    // Called by the opener right after the popup is shown.
    void Setup(HintType type);

    // The video offers only while a video is ready; the pack only when the coins pay for it.
    void UpdateButtons();

    void OnBuyPressed();
    void OnWatchPressed();
    void OnGetMoneyPressed();
    void OnHidePressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowType();

    unstack::AdsService* AdsService = nullptr;
    unstack::GameDataModel* GameDataModel = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    const unstack::GameMeta* GameMeta = nullptr;
    // On the views of BuyButton and WatchHintIcon, found when the popup is injected.
    engine::Image* buyFace_ = nullptr;
    engine::RectTransform* buyRect_ = nullptr;
    engine::RectTransform* watchIconRect_ = nullptr;
    bool subscribed_ = false;
};

}  // namespace unstack
