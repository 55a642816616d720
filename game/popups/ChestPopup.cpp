#include "game/popups/ChestPopup.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Node.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/popups/PopupWiring.h"
#include "game/signals/AdsSignals.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/InterstitialAdsAction.h"
#include "game/signals/RewardedAdsAction.h"
#include "game/text/LocalizedText.h"

namespace unstack {

namespace {

// Seconds for a full turn: 360 degrees in 6 s is 60 degrees a second.
constexpr float kWheelTurn = 6.0f;
// Seconds from the start of the doubling: the number changes at 1.0, the shake ends at 1.5, and
// the popup closes at 2.5, which leaves a second to read the result.
constexpr float kDoubledAt = 1.0f;
constexpr float kDoubledShake = 0.5f;
constexpr float kDoubledCloseAt = 2.5f;
// Where the claim button sits beside the video offer, and alone.
constexpr float kReceiveBesideX2 = 210.0f;

void SetVisible(engine::Component& component, bool visible) {
    component.GetNode().SetActive(visible);
}

void SetReacts(engine::Button& button, bool reacts) {
    button.interactable = reacts;
}

}  // namespace

void ChestPopup::Inject(engine::DiContainer& container) {
    PopupWiring wiring(*this, container);
    auto* model = wiring.Resolve<GameDataModel>();
    auto* ads = wiring.Resolve<unstack::AdsService>();
    auto* meta = wiring.Resolve<unstack::GameMeta>();
    wiring.Require(OpenedChest, "OpenedChest");
    wiring.Require(ClosedChest, "ClosedChest");
    wiring.Require(AwardIcon, "AwardIcon");
    wiring.Require(AwardCount, "AwardCount");
    wiring.Require(x2Btn, "x2Btn");
    wiring.Require(ReceiveBtn, "ReceiveBtn");
    wiring.Require(Wheel, "Wheel");
    wiring.Require(Confetti, "Confetti");
    wiring.Require(TitleText, "TitleText");
    if (wiring.Complete()) Construct(wiring.Bus(), *model, *ads, *meta);
}

void ChestPopup::Construct(engine::SignalBus& signalBus, GameDataModel& dataModel,
                           unstack::AdsService& adsService, const unstack::GameMeta& gameMeta) {
    SignalBus = &signalBus;
    DataModel = &dataModel;
    AdsService = &adsService;
    GameMeta = &gameMeta;
}

void ChestPopup::Show() {
    Popup::Show();
    engine::TweenRunner& tweens = GetEngine().Tweens();
    tweens.KillTweensOf(*Wheel);
    Wheel->SetLocalRotation(engine::Identity());
    tweens.LocalRotateEuler(*Wheel, {0.0f, 0.0f, 360.0f}, kWheelTurn)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetUpdate(true);
    // UI draws without rotation, so the shine also breathes, to be seen moving.
    breathing_.Kill();
    Wheel->SetLocalScale(engine::Vec3(1.0f));
    breathing_ = tweens.CreateSequence()
                     .Append(tweens.Scale(*Wheel, 1.08f, 1.5f).SetEase(engine::Ease::InOutSine))
                     .Append(tweens.Scale(*Wheel, 1.0f, 1.5f).SetEase(engine::Ease::InOutSine))
                     .SetLoops(-1, engine::LoopType::Restart)
                     .SetUpdate(true);
    SetVisible(*x2Btn, false);
    SetReacts(*x2Btn, true);
    SetVisible(*ReceiveBtn, false);
    SetReacts(*ReceiveBtn, true);
    PlayOpening();
}

void ChestPopup::Hide() {
    Popup::Hide();
    GetEngine().Tweens().KillTweensOf(*Wheel);
    breathing_.Kill();
    opening_.Kill();
    receiveDelay_.Kill();
}

void ChestPopup::SetupChest(ChestType type) {
    // A configuration may lack this chest: then there is no prize to show.
    CurrentChestSettings = GameMeta->GetChestByType(type);
    if (CurrentChestSettings == nullptr) return;
    OpenedChest->sprite = CurrentChestSettings->OpenedChest;
    ClosedChest->sprite = CurrentChestSettings->ClosedChest;
    LocalizedText::Set(*TitleText, IsStarChest() ? "chest.stars" : "chest.level");

    // The prize is the player's once the chest opens: the model holds it as owed until it is
    // claimed, and pays it at the next start if the player leaves first.
    ChestAward = DataModel->OpenChest(*CurrentChestSettings);

    AwardIcon->sprite = ChestAward.Icon;
    ShowAwardCount(ChestAward.Count);
}

void ChestPopup::PlayOpening() {
    opening_.Kill();
    SetVisible(*ClosedChest, true);
    SetVisible(*OpenedChest, false);
    SetVisible(*AwardIcon, false);
    SetVisible(*AwardCount, false);
    Confetti->SetActive(false);

    engine::TweenRunner& tweens = GetEngine().Tweens();
    engine::Handle<ChestPopup> self(this, Life());
    opening_ = tweens.CreateSequence();
    engine::Node& closed = ClosedChest->GetNode();
    closed.SetLocalScale(engine::Vec3(1.0f));
    // Under reduced motion the shakes keep their time but not their strength.
    const float shake = GetEngine().ReducedMotion() ? 0.0f : 1.0f;
    opening_.Insert(0.3f,
                    tweens.ShakeScale(closed, kOpenAt - 0.3f, engine::Vec3(0.12f * shake), 14, 90.0f, false));
    opening_.InsertCallback(kOpenAt, [self, shake] {
        if (!self) return;
        ChestPopup& popup = *self.Get();
        engine::TweenRunner& runner = popup.GetEngine().Tweens();
        SetVisible(*popup.ClosedChest, false);
        SetVisible(*popup.OpenedChest, true);
        engine::Node& opened = popup.OpenedChest->GetNode();
        opened.SetLocalScale(engine::Vec3(1.0f));
        runner.PunchScale(opened, engine::Vec3(0.25f * shake), 0.4f, 6).SetUpdate(true);
        // Opened by a tool without a chest, it has no prize to show.
        if (popup.CurrentChestSettings != nullptr) {
            for (engine::Component* prize : {static_cast<engine::Component*>(popup.AwardIcon),
                                             static_cast<engine::Component*>(popup.AwardCount)}) {
                prize->GetNode().SetActive(true);
                prize->GetNode().SetLocalScale(engine::Vec3(0.0f));
                runner.Scale(prize->GetNode(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
            }
        }
        popup.PlayConfetti();
    });
    opening_.InsertCallback(kButtonsAt, [self] {
        if (self) self.Get()->ShowButtons();
    });
    opening_.SetUpdate(true);
}

// Each piece flies from the centre to where the view placed it, spinning, and fades out by
// shrinking; the view's layout is the shape of the burst.
void ChestPopup::PlayConfetti() {
    Confetti->SetActive(true);
    engine::TweenRunner& tweens = GetEngine().Tweens();
    engine::Random& random = GetEngine().GetRandom();
    for (engine::Node* piece : Confetti->Children()) {
        tweens.KillTweensOf(*piece);
        const engine::Vec3 target = piece->LocalPosition();
        const float flight = random.Range(0.7f, 1.1f);
        piece->SetLocalPosition(engine::Vec3(0.0f));
        piece->SetLocalScale(engine::Vec3(1.0f));
        piece->SetLocalRotation(engine::Identity());
        engine::Handle<engine::Node> handle = piece->GetHandle();
        tweens.LocalMove(*piece, target, flight)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true)
            .OnComplete([handle, target] {
                // Back in place for the next burst once it has faded.
                if (handle) handle.Get()->SetLocalPosition(target);
            });
        tweens.LocalRotateEuler(*piece, {0.0f, 0.0f, random.Range(-540.0f, 540.0f)}, flight).SetUpdate(true);
        tweens.Scale(*piece, 0.0f, 0.4f).SetDelay(flight - 0.2f).SetUpdate(true);
    }
}

void ChestPopup::ShowButtons() {
    const bool video = AdsService->HasRewardedVideo();
    SetVisible(*x2Btn, video);
    const engine::Vec3 at = ReceiveBtn->GetNode().LocalPosition();
    ReceiveBtn->GetNode().SetLocalPosition({video ? kReceiveBesideX2 : 0.0f, at.y, at.z});
    receiveDelay_.Kill();
    engine::Handle<ChestPopup> self(this, Life());
    receiveDelay_ = GetEngine()
                        .Tweens()
                        .DelayedCall(kReceiveDelay,
                                     [self] {
                                         if (self) SetVisible(*self.Get()->ReceiveBtn, true);
                                     })
                        .SetUpdate(true);
}

void ChestPopup::On2XPressed() {
    SetReacts(*x2Btn, false);
    SetReacts(*ReceiveBtn, false);
    engine::Handle<ChestPopup> self(this, Life());
    SignalBus->Fire(ShowRewardedAdsSignal(RewardedAdsAction(
        RewardedAdsPlacement::double_gift,
        [self] {
            if (self) self.Get()->DoubleAward();
        },
        [self] {
            if (!self) return;
            ChestPopup& popup = *self.Get();
            SetVisible(*popup.x2Btn, false);
            SetReacts(*popup.ReceiveBtn, true);
        })));
}

void ChestPopup::DoubleAward() {
    SetVisible(*x2Btn, false);
    SetVisible(*ReceiveBtn, false);
    // The claim would otherwise come up, greyed, in the middle of the doubling.
    receiveDelay_.Kill();
    engine::TweenRunner& tweens = GetEngine().Tweens();
    engine::Handle<ChestPopup> self(this, Life());
    doubling_.Kill();
    doubling_ = tweens.CreateSequence();
    doubling_.InsertCallback(kDoubledAt, [self] {
        if (self) self.Get()->ShowAwardCount(self.Get()->ChestAward.Count * 2);
    });
    AwardCount->GetNode().SetLocalScale(engine::Vec3(1.0f));
    const float strength = GetEngine().ReducedMotion() ? 0.0f : 1.2f;
    doubling_.Insert(kDoubledAt, tweens.ShakeScale(AwardCount->GetNode(), kDoubledShake,
                                                   engine::Vec3(strength), 10, 90.0f, true));
    doubling_.InsertCallback(kDoubledCloseAt, [self] {
        if (self) self.Get()->ClaimAndGoOn(2);
    });
    doubling_.SetUpdate(true);
}

void ChestPopup::OnReceivePressed() {
    SetReacts(*x2Btn, false);
    SetReacts(*ReceiveBtn, false);
    ClaimAndGoOn(1);
}

// The stars chest comes after the victory popup has gone, so it is the one to end the level. It
// stays up, and so the won level stays paused, until the interstitial that may come is over; the
// prize is paid then, as the next level starts (until then it is owed, so leaving keeps it).
void ChestPopup::ClaimAndGoOn(std::int32_t multiplier) {
    if (!IsStarChest()) {
        GetPrize(multiplier);
        CloseSelf();
        return;
    }
    engine::SignalBus* bus = SignalBus;
    engine::Handle<ChestPopup> self(this, Life());
    SignalBus->Fire(ShowInterstitialAdsSignal(
        InterstitialAdsAction(InterstitialAdsPlacement::win, [bus, self, multiplier] {
            bus->Fire(LevelCompleteSignal{});
            bus->Fire(StartGameSignal{});
            if (!self) return;
            self.Get()->GetPrize(multiplier);
            self.Get()->CloseSelf();
        })));
}

void ChestPopup::GetPrize(std::int32_t multiplier) {
    DataModel->PayOwedPrize(multiplier);
}

bool ChestPopup::IsStarChest() const {
    // With no chest set up this is false, so such a popup does not end the level.
    return CurrentChestSettings != nullptr && CurrentChestSettings->Type == ChestType::STAR_CHEST;
}

void ChestPopup::ShowAwardCount(std::int32_t count) {
    AwardCount->text = "x" + std::to_string(count);
}

}  // namespace unstack
