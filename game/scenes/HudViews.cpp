#include "game/scenes/HudViews.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/hud/BoosterButton.h"
#include "game/hud/BoosterLayout.h"
#include "game/hud/ComboBar.h"
#include "game/hud/HintButton.h"
#include "game/hud/MultiTap.h"
#include "game/hud/TopBar.h"
#include "game/hud/UndoButton.h"
#include "game/popups/CoinsBadge.h"
#include "game/scenes/UiBuilders.h"
#include "game/text/LocalizedText.h"

namespace unstack {

namespace {

constexpr float kTopBarHeight = 200.0f;
constexpr float kBoosterSize = 210.0f;
constexpr float kBadgeSize = 88.0f;

// A round booster button with its badge and video marker on the upper right shoulder.
template <class T>
T& MakeBoosterButton(engine::Node& parent, const char* name, const char* sprite, float x) {
    engine::Button& button =
        ui::MakeButton(parent, name, sprite, "", ui::kCentre, {x, 0.0f}, {kBoosterSize, kBoosterSize}, [] {});
    engine::Node& node = button.GetNode();
    auto& booster = node.template AddComponent<T>();
    T* self = &booster;
    button.onClick.clear();
    button.AddListener([self] { self->OnButtonPressed(); });

    const engine::Vec2 shoulder{kBoosterSize * 0.36f, kBoosterSize * 0.36f};
    engine::Node& badge = node.CreateChild("Badge");
    ui::Rect(badge, ui::kCentre, shoulder, {kBadgeSize, kBadgeSize});
    ui::AddImage(badge, "badge").raycastTarget = false;
    engine::Node& count = ui::FullScreen(badge, "Count");
    booster.Count = &ui::AddLabel(count, "0", 50.0f);
    booster.Badge = &badge;

    engine::Node& ads = node.CreateChild("Ads");
    ui::Rect(ads, ui::kCentre, shoulder, {kBadgeSize, kBadgeSize});
    ui::AddImage(ads, "icon_video").raycastTarget = false;
    booster.Ads = &ads;
    return booster;
}

}  // namespace

engine::Node& BuildTopBar(engine::Node& canvasRoot) {
    engine::Node& root = canvasRoot.CreateChild("TopBar");
    ui::Rect(root, ui::kTopStretch, {0.0f, 0.0f}, {0.0f, kTopBarHeight});
    // The strip catches taps, so touches on it never reach the cubes behind.
    ui::AddImage(root, "top_bar_background");
    auto& topBar = root.AddComponent<TopBar>();
    // Lets the developer tools hide the bar.
    root.AddComponent<engine::CanvasGroup>();

    engine::Node& level = root.CreateChild("LevelText");
    ui::Rect(level, ui::kCentre, {0.0f, 30.0f}, {420.0f, 80.0f});
    topBar.LevelText = &ui::AddText(level, "topbar.level", 56.0f, ui::kInk);
    level.GetComponent<LocalizedText>()->Args = {"1"};
    // The title takes taps for its MultiTap, which the game scene wires to the developer tools.
    topBar.LevelText->raycastTarget = true;
    level.AddComponent<MultiTap>().TapCount = 5;

    engine::Node& timer = root.CreateChild("Timer");
    ui::Rect(timer, ui::kCentre, {0.0f, -45.0f}, {300.0f, 70.0f});
    topBar.Timer = &timer;
    engine::Node& clock = timer.CreateChild("TimerIcon");
    ui::Rect(clock, ui::kLeftMiddle, {0.0f, 0.0f}, {60.0f, 60.0f});
    ui::AddImage(clock, "icon_clock").raycastTarget = false;
    engine::Node& timerText = timer.CreateChild("TimerText");
    ui::Rect(timerText, ui::kStretch, {35.0f, 0.0f}, {-70.0f, 0.0f});
    topBar.TimerText = &ui::AddLabel(timerText, "00:00", 52.0f, ui::kInk);

    // On the right, two rows like the title and the timer: the level's stars over the coins.
    engine::Node& starsGroup = root.CreateChild("Stars");
    ui::Rect(starsGroup, ui::kRightMiddle, {-40.0f, 30.0f}, {240.0f, 80.0f});
    engine::Node& starIcon = starsGroup.CreateChild("StarIcon");
    ui::Rect(starIcon, ui::kLeftMiddle, {0.0f, 0.0f}, {72.0f, 72.0f});
    ui::AddImage(starIcon, "icon_star").raycastTarget = false;
    engine::Node& starsText = starsGroup.CreateChild("StarsText");
    ui::Rect(starsText, ui::kStretch, {45.0f, 0.0f}, {-90.0f, 0.0f});
    auto& starsLabel = ui::AddLabel(starsText, "0", 52.0f, ui::kInk);
    starsLabel.horizontalAlignment = engine::Label::HorizontalAlignment::Left;
    topBar.StarsText = &starsLabel;

    engine::Node& coinsGroup = root.CreateChild("Coins");
    ui::Rect(coinsGroup, ui::kRightMiddle, {-40.0f, -45.0f}, {240.0f, 70.0f});
    engine::Node& coinIcon = coinsGroup.CreateChild("CoinIcon");
    ui::Rect(coinIcon, ui::kLeftMiddle, {4.0f, 0.0f}, {62.0f, 62.0f});
    ui::AddImage(coinIcon, "icon_coin").raycastTarget = false;
    engine::Node& coinsText = coinsGroup.CreateChild("CoinsText");
    ui::Rect(coinsText, ui::kStretch, {45.0f, 0.0f}, {-90.0f, 0.0f});
    auto& coinsLabel = ui::AddLabel(coinsText, "0", 48.0f, ui::kInk);
    coinsLabel.horizontalAlignment = engine::Label::HorizontalAlignment::Left;
    coinsGroup.AddComponent<CoinsBadge>().Coins = &coinsLabel;

    TopBar* bar = &topBar;
    ui::MakeButton(root, "PauseButton", "button_pause", "", ui::kLeftMiddle, {50.0f, 0.0f}, {130.0f, 130.0f},
                   [bar] { bar->OnPausePressed(); })
        .shortcut = engine::Key::Escape;
    return root;
}

engine::Node& BuildComboBar(engine::Node& canvasRoot) {
    engine::Node& root = canvasRoot.CreateChild("ComboBar");
    ui::Rect(root, ui::kTopCentre, {0.0f, -kTopBarHeight - 60.0f}, {640.0f, 140.0f});
    auto& combo = root.AddComponent<ComboBar>();
    // Lets the developer tools hide the combo area (and the boosters once they sit in it).
    root.AddComponent<engine::CanvasGroup>();
    // Drain seconds by combo count: quicker as the streak grows. Entry 0 is never read.
    combo.times = {0.0f, 3.0f, 2.5f, 2.0f, 1.8f};
    combo.defaultTime = 1.5f;

    engine::Node& bar = root.CreateChild("Bar");
    ui::Rect(bar, ui::kBottomStretch, {0.0f, 0.0f}, {0.0f, 40.0f});
    auto& fill = ui::AddImage(bar, "combo_bar_fill");
    // The bar sits over the play field and must not swallow taps on the cubes.
    fill.raycastTarget = false;
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    combo.Bar = &fill;
    // Idle until the first removal.
    bar.SetActive(false);

    engine::Node& title = root.CreateChild("Title");
    ui::Rect(title, ui::kTopStretch, {0.0f, 0.0f}, {0.0f, 90.0f});
    // A warm, saturated caption: it sits over the level's light backdrop.
    combo.Title = &ui::AddText(title, "", 64.0f, {0.98f, 0.45f, 0.12f, 1.0f});
    return root;
}

BoosterButtons BuildBoosterButtons(engine::Node& canvasRoot) {
    engine::Node& root = canvasRoot.CreateChild("Boosters");
    root.AddComponent<engine::CanvasGroup>();
    // Clear of the bottom edge, where a phone's gesture bar sits.
    ui::Rect(root, ui::kBottomStretch, {0.0f, 90.0f}, {0.0f, kBoosterSize + 40.0f});
    BoosterButtons buttons;
    buttons.undo = &MakeBoosterButton<UndoButton>(root, "UndoButton", "button_undo", -300.0f);
    buttons.undo->GetNode().GetComponent<engine::Button>()->shortcut = engine::Key::Z;
    auto& hint = MakeBoosterButton<HintButton>(root, "HintButton", "button_hint", 300.0f);
    hint.GetNode().GetComponent<engine::Button>()->shortcut = engine::Key::H;
    hint.UnlockedSprite.name = "button_hint";
    hint.LockedSprite.name = "button_hint_locked";
    // Above the button, inside the boosters' strip so the developer tools hide it with them.
    engine::Node& note = root.CreateChild("HintLockNote");
    ui::Rect(note, ui::kCentre, {300.0f, kBoosterSize * 0.5f + 60.0f}, {420.0f, 90.0f});
    auto& noteBack = ui::AddImage(note, "popup_panel");
    noteBack.raycastTarget = false;
    engine::Node& noteText = note.CreateChild("Text");
    ui::Rect(noteText, ui::kStretch, {0.0f, 0.0f}, {-40.0f, -10.0f});
    hint.LockNoteText = &ui::AddText(noteText, "", 40.0f, ui::kInk);
    hint.LockNote = &note;
    note.SetActive(false);
    buttons.hint = &hint;
    auto& layout = root.AddComponent<BoosterLayout>();
    layout.ButtonSize = kBoosterSize;
    layout.Left = &buttons.undo->GetNode();
    layout.Right = &hint.GetNode();
    return buttons;
}

engine::Node& BuildZoomTip(engine::Node& canvasRoot) {
    engine::Node& root = canvasRoot.CreateChild("ZoomTip");
    // In the combo's place, which stays empty until the first removal.
    ui::Rect(root, ui::kTopCentre, {0.0f, -kTopBarHeight - 60.0f}, {720.0f, 120.0f});
    ui::AddImage(root, "popup_panel").raycastTarget = false;
    engine::Node& text = ui::FullScreen(root, "Text");
    ui::AddText(text, "zoom.tip_touch", 54.0f, ui::kInk);
    root.SetActive(false);
    return root;
}

}  // namespace unstack
