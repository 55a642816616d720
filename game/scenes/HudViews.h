#pragma once

namespace unstack::engine {
class Node;
}

namespace unstack {

class HintButton;
class UndoButton;

// The in-level HUD on the 1080 x 1920 canvas. Each builder adds its view under `canvasRoot` and
// returns it; they run inside a template instantiation, so the components are injected and woken
// after the whole tree exists.

// "TopBar": a strip along the top edge with "LevelText", "Timer/TimerText", "Stars/StarsText" with
// its star icon, and "PauseButton", carrying the TopBar component and a CanvasGroup. "LevelText"
// carries a MultiTap of five taps.
engine::Node& BuildTopBar(engine::Node& canvasRoot);

// "ComboBar": below the top bar, the draining "Bar" (hidden until a combo runs) and the "Title"
// caption, carrying the ComboBar component and a CanvasGroup.
engine::Node& BuildComboBar(engine::Node& canvasRoot);

// "Boosters": along the bottom edge, "UndoButton" on the left and "HintButton" on the right, each
// a round button with its count in "Badge/Count" or, with none left, the video marker "Ads"; the
// row carries a CanvasGroup.
struct BoosterButtons {
    HintButton* hint = nullptr;
    UndoButton* undo = nullptr;
};
BoosterButtons BuildBoosterButtons(engine::Node& canvasRoot);

// "ZoomTip": a one-line bubble under the combo area, hidden until the framing shows it; its
// label is "ZoomTip/Text". It catches no taps.
engine::Node& BuildZoomTip(engine::Node& canvasRoot);

}  // namespace unstack
