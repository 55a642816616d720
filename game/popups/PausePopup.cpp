#include "game/popups/PausePopup.h"

namespace unstack {

void PausePopup::OnContinuePressed() {
    CloseSelf();
}

}  // namespace unstack
