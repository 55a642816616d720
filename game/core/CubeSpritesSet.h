#pragma once

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace unstack {

// A named set of cube pictures, authored with the levels.
struct CubeSpritesSet {
    std::string Name;
    std::vector<engine::Sprite> Sprites;
    friend bool operator==(const CubeSpritesSet&, const CubeSpritesSet&) = default;
};

}  // namespace unstack
