/*
 * Shows a switch's state by swapping one image's sprite; UpdateEnable uses Image unchecked, so it
 * must be assigned first.
 */
#include "game/popups/SettingsToggle.h"

#include "engine/ui/Image.h"
#include "game/popups/PopupWiring.h"

namespace unstack {

void SettingsToggle::RequireParts(PopupWiring& wiring, const std::string& name) const {
    wiring.Require(Image, name + ".Image");
}

void SettingsToggle::UpdateEnable(bool value) {
    Image->sprite = value ? EnabledIcon : DisabledIcon;
}

}  // namespace unstack
