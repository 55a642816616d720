#include "game/popups/RateUsPopup.h"

namespace unstack {

void RateUsPopup::OnClosePressed() {
    CloseSelf();
}

}  // namespace unstack
