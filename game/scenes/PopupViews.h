#pragma once

#include <vector>

namespace unstack::engine {
class Node;
}

namespace unstack {

class Popup;

// "Popups": the popup layer of the game scene, full screen over the HUD. It carries the
// PopupsManager and holds, as siblings so that their order is draw order, the "Divider" (a dimmed,
// blurred backdrop that catches every tap beneath it) and one view per popup, named after its
// class. Runs inside a template instantiation; the manager hides every popup when it wakes.
engine::Node& BuildPopupLayer(engine::Node& canvasRoot);
// The same layer, manager and divider, holding only the popups `build` makes (the loading scene's
// consent popup).
engine::Node& BuildPopupLayer(engine::Node& canvasRoot, std::vector<Popup*> (*build)(engine::Node& layer));

// The views of each group of popups, built under `layer`, one file each; they return their popups
// in the order they are built.
std::vector<Popup*> BuildVictoryPopups(engine::Node& layer);  // VictoryPopup
std::vector<Popup*> BuildChestPopups(engine::Node& layer);    // (the chest popup)
std::vector<Popup*> BuildTimePopups(engine::Node& layer);     // TimesUpPopup, LosePopup, RevivePopup
std::vector<Popup*> BuildBoosterPopups(engine::Node& layer);  // AddHintPopup
std::vector<Popup*> BuildPausePopups(engine::Node& layer);    // PausePopup
std::vector<Popup*> BuildRateUsPopups(engine::Node& layer);   // RateUsPopup
std::vector<Popup*> BuildSmallPopups(engine::Node& layer);    // GDPRPopup, DeveloperPopup, NewTilesPopup
std::vector<Popup*> BuildConsentPopups(engine::Node& layer);  // GDPRPopup alone

}  // namespace unstack
