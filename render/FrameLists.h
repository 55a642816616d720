#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::engine {
struct Mesh;
}

namespace unstack::render {

// What one frame draws, built from the scenes on the CPU before any GL call: the render lists.

// One drawn copy of a mesh. `pattern` carries the material's surface mark: xyz its direction in
// the mesh's own frame, w 1 when the renderer has a mark to paint, 0 for a plain body.
struct MeshInstance {
    engine::Mat4 model{1.0f};
    engine::Vec4 color{1.0f};
    engine::Vec4 pattern{0.0f, 0.0f, 1.0f, 0.0f};
};

// Every renderer of one mesh with one material, drawn together in one instanced call.
struct MeshBatch {
    // Held for the frame, so the GL copy can tell a live mesh from a new one at the same address.
    std::shared_ptr<const engine::Mesh> mesh;
    std::string material;
    std::vector<MeshInstance> instances;
};

// A flat picture: a backdrop fills the view behind everything; a world sprite is a unit quad in
// the xy plane of its node, drawn before the meshes without writing depth (a soft shadow).
struct SpriteDraw {
    std::string sprite;
    engine::Mat4 model{1.0f};
    engine::Vec4 color{1.0f};
};

struct CameraView {
    bool valid = false;
    engine::Mat4 view{1.0f};
    engine::Mat4 projection{1.0f};
    engine::Vec3 position{0.0f};
};

// The UI is one list of quads in screen pixels (origin top-left), drawn in order in one call.
// `kind` picks how the fragment is made:
enum class UiKind : std::uint8_t {
    Flat = 0,       // the vertex colour
    RoundRect = 1,  // a rounded rectangle: uv is the point from the centre in pixels,
                    // shape = (half width, half height, corner radius, edge softness)
    Icon = 2,       // the icon atlas (premultiplied) at uv, tinted
    Glyph = 3,      // the glyph atlas (a distance field) at uv; shape.x is the extra weight
    Ring = 4,       // the band of a rounded rectangle's edge, inward from it: as RoundRect, with
                    // the band's width in the extra's second value as -(1 + width)
};

struct UiVertex {
    engine::Vec2 position{0.0f};
    engine::Vec2 uv{0.0f};
    engine::Vec4 color{1.0f};  // straight alpha
    engine::Vec4 shape{0.0f};
    // x: the kind; y: radial fill amount (negative: none); zw: the point in the quad, -1..1.
    engine::Vec4 extra{0.0f, -1.0f, 0.0f, 0.0f};
};

struct FrameLists {
    engine::Vec2 screen{0.0f};
    CameraView camera;
    std::vector<SpriteDraw> backdrops;
    std::vector<SpriteDraw> worldSprites;
    std::vector<MeshBatch> batches;
    std::vector<UiVertex> ui;  // four per quad
    // Vertex indices into `ui` before which everything drawn so far is blurred (a popup's backdrop).
    std::vector<std::size_t> uiBlurs;
    std::size_t meshRenderers = 0;

    void Clear();
};

}  // namespace unstack::render
