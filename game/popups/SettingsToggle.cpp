/*
 * Swaps the sprite of the image on its own node; UpdateEnable repeats the lookup, so it also works
 * before Awake has run.
 */
#include "game/popups/SettingsToggle.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace unstack {

void SettingsToggle::Awake() {
    Image = GetNode().GetComponent<engine::Image>();
}

void SettingsToggle::UpdateEnable(bool value) {
    if (Image == nullptr) Image = GetNode().GetComponent<engine::Image>();
    if (Image != nullptr) Image->sprite = value ? EnabledIcon : DisabledIcon;
}

}  // namespace unstack
