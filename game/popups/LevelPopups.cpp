#include "game/popups/LevelPopups.h"

#include "game/popups/AddHintPopup.h"
#include "game/popups/DeveloperPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/RateUsPopup.h"
#include "game/popups/TimesUpPopup.h"
#include "game/popups/VictoryPopup.h"

namespace unstack {

namespace {

PopupsManager* Layer() {
    return PopupsManager::Instance.Get();
}

}  // namespace

void LevelPopups::ShowRateUs() {
    if (PopupsManager* popups = Layer()) popups->Show<RateUsPopup>();
}

void LevelPopups::ShowDeveloper() {
    if (PopupsManager* popups = Layer()) popups->Show<DeveloperPopup>();
}

void LevelPopups::ShowTimesUp() {
    if (PopupsManager* popups = Layer()) popups->Show<TimesUpPopup>();
}

void LevelPopups::ShowAddBooster(HintType type) {
    if (PopupsManager* popups = Layer()) {
        if (AddHintPopup* popup = popups->Show<AddHintPopup>()) popup->Setup(type);
    }
}

bool LevelPopups::IsVictoryShowing() const {
    const PopupsManager* popups = Layer();
    return popups != nullptr && popups->IsShowed<VictoryPopup>();
}

void LevelPopups::ShowVictory(std::int32_t stars) {
    if (PopupsManager* popups = Layer()) {
        if (VictoryPopup* victory = popups->Show<VictoryPopup>()) victory->Setup(stars);
    }
}

}  // namespace unstack
