#pragma once

#include <string>

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

namespace unstack::engine {
class Image;
}

namespace unstack {

class PopupWiring;

// The icon of one of the player's switches: EnabledIcon while it is on, DisabledIcon while off.
// It draws through the image on its own view, which the view builder assigns.
class SettingsToggle : public engine::Component {
public:
    engine::Sprite EnabledIcon;
    engine::Sprite DisabledIcon;
    engine::Image* Image = nullptr;

    void UpdateEnable(bool value);

    // The image, for the wiring of the popup it serves.
    void RequireParts(PopupWiring& wiring, const std::string& name) const;
};

}  // namespace unstack
