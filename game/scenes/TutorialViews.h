#pragma once

#include "engine/math/Math.h"

namespace unstack::engine {
class Camera;
class Node;
}  // namespace unstack::engine

namespace unstack {

class CoreTutorialController;
class HintButton;

// Where the tip of the pointing hand's finger is on the "icon_hand" picture, as a share of its rect
// from the top-left corner; the hand's pivot, so that placing the hand places the fingertip.
inline constexpr engine::Vec2 kHandFingertip{0.106f, 0.087f};

// "Tutorial": the in-level tutorial's views on the 1080 x 1920 canvas, between the HUD and the
// popups, in drawing order:
//   "Fade"          the full-screen shade that blocks touches while it is enabled;
//   "TapIndicator"  the pointing hand "Hand" laid over a cube (TutorialPart1);
//   "DragCatcher"   a full-screen drag receiver with the sliding hand "DragHint" and its
//                   "Caption" (TutorialPart2);
//   "Layer"         the tutorial layer carrying the CoreTutorialController: the arrows "ArrowLeft"
//                   and "ArrowRight", the numbered tips "Tips/Tip0.." and whatever is lifted.
// The controller is wired to `hintButton` and to `camera` for placing the hand.
CoreTutorialController& BuildTutorial(engine::Node& canvasRoot, HintButton* hintButton,
                                      engine::Camera* camera);

}  // namespace unstack
