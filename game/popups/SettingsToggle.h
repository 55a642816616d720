#pragma once

#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

namespace unstack::engine {
class Image;
}

namespace unstack {

// The icon of one of the player's switches: EnabledIcon while it is on, DisabledIcon while off.
// It draws through the image on its own view.
class SettingsToggle : public engine::Component {
public:
    engine::Sprite EnabledIcon;
    engine::Sprite DisabledIcon;
    engine::Image* Image = nullptr;

    void UpdateEnable(bool value);

protected:
    void Awake() override;
};

}  // namespace unstack
