#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::engine {

// Geometry the renderer draws. A mesh filter holds its own copy, so per-object vertex colours
// never leak into other objects.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;  // empty, or one per position
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }

    // A unit cube centred on the origin: 24 vertices (4 per face, for flat normals), 36 indices.
    static Mesh Cube(float size = 1.0f);
    // A cube of edge `size` whose edges and corners are rounded with `radius`, smooth-shaded; each
    // face is a grid with `segments` rows of quads across each rounded band.
    static Mesh RoundedCube(float size, float radius, int segments = 2);
};

}  // namespace unstack::engine
