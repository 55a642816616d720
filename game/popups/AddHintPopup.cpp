#include "game/popups/AddHintPopup.h"

namespace unstack {

void AddHintPopup::Setup(HintType type) {
    Type = type;
}

void AddHintPopup::OnHidePressed() {
    CloseSelf();
}

}  // namespace unstack
