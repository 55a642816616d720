#pragma once

#include "engine/assets/Assets.h"

namespace unstack {

// The look of a level: the material of every cube and the background picture.
struct LevelThemeSettings {
    engine::Material CubeMaterial;
    engine::Sprite BgTexturePath;  // the picture itself, despite the name
    friend bool operator==(const LevelThemeSettings&, const LevelThemeSettings&) = default;
};

}  // namespace unstack
