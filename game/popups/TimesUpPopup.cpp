#include "game/popups/TimesUpPopup.h"

namespace unstack {

void TimesUpPopup::OnHidePressed() {
    CloseSelf();
}

}  // namespace unstack
