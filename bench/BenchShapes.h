#pragma once

#include <string>

#include "game/core/LevelShapeData.h"
#include "game/core/SeededRandom.h"

namespace unstack::bench {

// A solid cube of side x side x side voxels.
inline LevelShapeData Solid(int side) {
    LevelShapeData shape;
    shape.dimension.push_back({side - 1, side - 1, side - 1});
    int id = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            for (int z = 0; z < side; ++z) shape.voxels.push_back({id++, x, y, z});
    return shape;
}

// A lumpy ball of about a thousand voxels in a 16-cell box: holes and bumps make lines of every length.
inline LevelShapeData Irregular() {
    LevelShapeData shape;
    shape.dimension.push_back({15, 15, 15});
    SeededRandom random(2024);
    int id = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            for (int z = 0; z < 16; ++z) {
                const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f,
                            dz = static_cast<float>(z) - 7.5f;
                const int noise = random.Next(0, 100);
                if (dx * dx + dy * dy + dz * dz < 42.0f && noise < 90)
                    shape.voxels.push_back({id++, x, y, z});
            }
    if (shape.voxels.size() % 2 != 0) shape.voxels.pop_back();
    return shape;
}

// 0: solid 10 x 10 x 10; 1: irregular, about 1000 voxels.
inline const LevelShapeData& ShapeFor(int which) {
    static const LevelShapeData solid = Solid(10);
    static const LevelShapeData irregular = Irregular();
    return which == 0 ? solid : irregular;
}

// The shape in the level shape format.
inline std::string ShapeText(const LevelShapeData& shape) {
    const auto& d = shape.dimension.front();
    std::string text = "{\"dimension\":[{\"width\":" + std::to_string(d.width) +
                       ",\"height\":" + std::to_string(d.height) + ",\"depth\":" + std::to_string(d.depth) +
                       "}],\"voxels\":[";
    for (std::size_t i = 0; i < shape.voxels.size(); ++i) {
        const auto& v = shape.voxels[i];
        if (i > 0) text += ',';
        text += "{\"id\":" + std::to_string(v.id) + ",\"x\":" + std::to_string(v.x) +
                ",\"y\":" + std::to_string(v.y) + ",\"z\":" + std::to_string(v.z) + "}";
    }
    return text + "]}";
}

}  // namespace unstack::bench
