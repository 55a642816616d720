#pragma once

namespace unstack::engine {
class Node;
}

namespace unstack {

// "Popups": the popup layer of the game scene, full screen over the HUD. It carries the
// PopupsManager and holds, as siblings so that their order is draw order, the "Divider" (a
// translucent black backdrop that catches every tap beneath it) and one view per popup, named
// after its class:
//   VictoryPopup/NextButton, TimesUpPopup/CloseButton, AddHintPopup/CloseButton,
//   PausePopup/ContinueButton, RateUsPopup/CloseButton.
// Runs inside a template instantiation; the manager hides every popup when it wakes.
engine::Node& BuildPopupLayer(engine::Node& canvasRoot);

}  // namespace unstack
