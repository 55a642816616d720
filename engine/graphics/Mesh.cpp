/*
 * Builds two cube meshes from one table of face frames. Both builders walk the six faces, append
 * vertices for each, then add triangle indices offset by the number of vertices already present.
 * Faces never share vertices, which keeps normals and texture coordinates separate for each face.
 */
#include "engine/graphics/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace unstack::engine {

namespace {

// The six faces of a cube: the outward normal and the two axes across the face.
struct Face {
    Vec3 normal, u, v;
};
constexpr std::array<Face, 6> kFaces{{
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
}};

}  // namespace

Mesh Mesh::Cube(float size) {
    const float h = size * 0.5f;
    Mesh mesh;
    mesh.name = "Cube";
    for (const Face& f : kFaces) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        const std::array<Vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
        for (const Vec2& c : corners) {
            // With size 1, corner (-1, -1) of the top face is ((0,1,0) - (1,0,0) - (0,0,1)) * 0.5
            // = (-0.5, 0.5, -0.5), with uv (0, 0).
            mesh.positions.push_back((f.normal + f.u * c.x + f.v * c.y) * h);
            mesh.normals.push_back(f.normal);
            mesh.uvs.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    return mesh;
}

Mesh Mesh::RoundedCube(float size, float radius, int segments) {
    const float h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, h);
    segments = std::max(1, segments);
    // Grid lines across a face: the band near each edge turns the surface through 45 degrees (the
    // neighbouring face turns the other 45), in equal steps of angle.
    std::vector<float> lines;
    // Runs from 45 degrees at the cube's edge (tan 1, line at -h) to 0 where the flat part starts
    // (line at -h + r).
    for (int k = 0; k <= segments; ++k) {
        const float angle = 0.785398163f * static_cast<float>(segments - k) / static_cast<float>(segments);
        lines.push_back(-h + r * (1.0f - std::tan(angle)));
    }
    // Mirrors the lines in reverse so the list stays ascending. Size 1, radius 0.1 and 2 segments
    // give about -0.5, -0.441, -0.4, 0.4, 0.441, 0.5.
    for (int k = segments; k >= 0; --k) lines.push_back(-lines[static_cast<std::size_t>(k)]);
    const auto n = static_cast<std::uint32_t>(lines.size());

    Mesh mesh;
    mesh.name = "RoundedCube";
    const Vec3 inner(h - r);
    for (const Face& f : kFaces) {
        const auto base = static_cast<std::uint32_t>(mesh.positions.size());
        for (float b : lines) {
            for (float a : lines) {
                const Vec3 flat = f.normal * h + f.u * a + f.v * b;
                // The nearest point of the inner box; pushing out from it by r rounds edges and
                // corners and leaves the middle of the face flat.
                const Vec3 core = glm::clamp(flat, -inner, inner);
                const Vec3 out = flat - core;
                const float length = glm::length(out);
                // With radius 0 the offset vanishes, so the face normal stands in and avoids a
                // division by zero.
                const Vec3 normal = length > 1e-6f ? out / length : f.normal;
                mesh.positions.push_back(core + normal * r);
                mesh.normals.push_back(normal);
                mesh.uvs.push_back({(a / h + 1.0f) * 0.5f, (b / h + 1.0f) * 0.5f});
            }
        }
        for (std::uint32_t j = 0; j + 1 < n; ++j) {
            for (std::uint32_t i = 0; i + 1 < n; ++i) {
                // Vertices lie in rows of n, so q + n is the same column one row further along v.
                const std::uint32_t q = base + j * n + i;
                for (std::uint32_t idx : {q, q + 1, q + n + 1, q, q + n + 1, q + n})
                    mesh.indices.push_back(idx);
            }
        }
    }
    return mesh;
}

}  // namespace unstack::engine
