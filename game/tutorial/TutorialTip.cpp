/*
 * Switches numbered tip panels on and off: SetTip adds a panel to those already visible, and
 * HideTip, which Init also uses, clears them with the view.
 */
#include "game/tutorial/TutorialTip.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace unstack {

void TutorialTip::Init() {
    HideTip();
}

void TutorialTip::HideTip() {
    for (engine::Image* tip : tips) {
        if (tip != nullptr) tip->GetNode().SetActive(false);
    }
    GetNode().SetActive(false);
}

void TutorialTip::SetTip(int number) {
    GetNode().SetActive(true);
    // The sign is tested before the cast, since -1 would become a huge index.
    if (number < 0 || static_cast<std::size_t>(number) >= tips.size() || tips[number] == nullptr) {
        engine::Log::Warning("Tutorial tip " + std::to_string(number) + " does not exist");
        return;
    }
    tips[number]->GetNode().SetActive(true);
}

}  // namespace unstack
