#include "engine/graphics/Mesh.h"

#include <array>

namespace unstack::engine {

Mesh Mesh::Cube(float size) {
    const float h = size * 0.5f;
    struct Face {
        Vec3 normal, u, v;
    };
    const std::array<Face, 6> faces{{
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    }};
    Mesh mesh;
    mesh.name = "Cube";
    for (const Face& f : faces) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const std::array<Vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const Vec2& c : corners) {
            mesh.positions.push_back((f.normal + f.u * c.x + f.v * c.y) * h);
            mesh.normals.push_back(f.normal);
            mesh.uvs.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    return mesh;
}

}  // namespace unstack::engine
