/*
 * Turns the loaded scenes into flat draw lists for one frame. Collect resets the lists, walks
 * every root depth first with the accumulated world matrix, then fills in the camera and hands the
 * canvases to the UI builder. On the way Visit sorts a node's components into backdrops, world
 * sprites and mesh instances, and BatchFor finds the batch an instance joins. The batch index,
 * used-batch count, camera node and canvas list are scratch state for a single Collect call, so
 * they are reset before the walk.
 */
#include "render/SceneCollector.h"

#include <algorithm>
#include <typeinfo>

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "render/art/Palette.h"
#include "render/ui/UiListBuilder.h"

namespace unstack::render {

namespace {

// Exact type tests: a frame visits every component of every cube, and a type-info comparison
// costs far less than a cast that searches the class tree.
template <class T>
const T* As(const engine::Component& component) {
    return typeid(component) == typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

// Gives translation * rotation * scale: scaling the rotation's columns applies the scale first,
// along the node's own axes. Without rotation, scale (2, 1, 1) at position (5, 0, 0) takes the
// point (1, 0, 0) to (7, 0, 0).
engine::Mat4 LocalMatrix(const engine::Node& node) {
    engine::Mat4 m = glm::mat4_cast(node.LocalRotation());
    const engine::Vec3 s = node.LocalScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = engine::Vec4(node.LocalPosition(), 1.0f);
    return m;
}

}  // namespace

// The batches themselves stay, with only their instances emptied, so that BatchFor can take the
// slots over; Collect trims the surplus after the walk.
void FrameLists::Clear() {
    camera = {};
    backdrops.clear();
    worldSprites.clear();
    for (auto& batch : batches) batch.instances.clear();
    ui.clear();
    uiBlurs.clear();
    meshRenderers = 0;
}

// The index stores positions because growing out.batches can move its elements. For the same
// reason the returned reference holds only until the next call that adds a batch.
MeshBatch& SceneCollector::BatchFor(const std::shared_ptr<const engine::Mesh>& mesh,
                                    const std::string& material, FrameLists& out) {
    auto& indices = batchIndex_[mesh.get()];
    for (std::size_t i : indices) {
        if (out.batches[i].material == material) return out.batches[i];
    }
    // Slots left from the last frame are claimed in order before new ones are added, so mesh,
    // material and instances must all be set afresh here.
    if (usedBatches_ == out.batches.size()) out.batches.emplace_back();
    MeshBatch& batch = out.batches[usedBatches_];
    batch.mesh = mesh;
    batch.material = material;
    batch.instances.clear();
    indices.push_back(usedBatches_++);
    return batch;
}

void SceneCollector::Collect(const std::vector<engine::Scene*>& scenes, engine::Vec2 screen,
                             FrameLists& out) {
    out.Clear();
    out.screen = screen;
    for (auto& [mesh, indices] : batchIndex_) indices.clear();
    usedBatches_ = 0;
    cameraNode_ = nullptr;
    canvases_.clear();

    const engine::Mat4 identity(1.0f);
    for (engine::Scene* scene : scenes) {
        for (engine::Node* root : scene->Roots()) Visit(*root, identity, out);
    }
    out.batches.resize(usedBatches_);
    for (auto& batch : out.batches) {
        if (batch.instances.empty()) batch.mesh.reset();
    }
    // Drop the lookup entries of meshes that went away with their level.
    for (auto it = batchIndex_.begin(); it != batchIndex_.end();) {
        it = it->second.empty() ? batchIndex_.erase(it) : std::next(it);
    }

    if (cameraNode_ != nullptr) {
        const auto& camera = *cameraNode_->GetComponent<engine::Camera>();
        out.camera.valid = true;
        out.camera.view = camera.ViewMatrix();
        out.camera.projection = camera.ProjectionMatrix();
        out.camera.position = cameraNode_->WorldPosition();
    }

    // The sort is stable: canvases with equal sortOrder stay in the order the walk met them.
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        return a.canvas->sortOrder < b.canvas->sortOrder;
    });
    for (const CanvasEntry& entry : canvases_) ui_.Build(*entry.canvas, screen, out.ui, out.uiBlurs);
}

void SceneCollector::Visit(const engine::Node& node, const engine::Mat4& parent, FrameLists& out) {
    // Returning here drops the whole subtree, which is why a node's own flag is enough and its
    // parents need no check.
    if (!node.ActiveSelf() || node.Destroying()) return;
    const engine::Mat4 world = parent * LocalMatrix(node);
    const engine::MeshFilter* filter = nullptr;
    const engine::MeshRenderer* renderer = nullptr;
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* f = As<engine::MeshFilter>(*c)) {
            filter = f;
        } else if (auto* r = As<engine::MeshRenderer>(*c)) {
            renderer = r;
        } else if (auto* sprite = As<engine::SpriteRenderer>(*c)) {
            if (sprite->sprite.Empty()) continue;
            SpriteDraw draw{sprite->sprite.name, world, sprite->color};
            if (palette_.HasBackground(sprite->sprite.name)) {
                out.backdrops.push_back(std::move(draw));
            } else {
                out.worldSprites.push_back(std::move(draw));
            }
        } else if (As<engine::Camera>(*c) != nullptr) {
            // The first enabled camera of the walk wins; later ones are ignored.
            if (cameraNode_ == nullptr) cameraNode_ = &node;
        } else if (auto* canvas = As<engine::Canvas>(*c)) {
            // The UI is laid out in canvas units, not in the 3D frame.
            canvases_.push_back({canvas, canvases_.size()});
            // Leaves before the mesh step and the child loop, so nothing below this canvas reaches
            // the 3D lists.
            return;
        }
    }
    if (filter != nullptr && renderer != nullptr && filter->GetMesh().VertexCount() > 0) {
        ++out.meshRenderers;
        MeshBatch& batch = BatchFor(filter->SharedMesh(), renderer->GetMaterial().name, out);
        MeshInstance& instance = batch.instances.emplace_back();
        instance.model = world;
        const auto& block = renderer->PropertyBlock();
        if (!block.Empty()) {
            if (auto tint = block.GetColor("_Color")) instance.color = *tint;
        }
        if (const engine::Node* frame = renderer->patternFrame.Get()) {
            // The frame's local +z axis becomes the pattern direction, and w = 1 tells the toy
            // shader that there is one. An unrotated frame gives (0, 0, 1, 1).
            instance.pattern = engine::Vec4(frame->LocalRotation() * engine::Vec3(0.0f, 0.0f, 1.0f), 1.0f);
        }
    }
    for (std::size_t i = 0, n = node.ChildCount(); i < n; ++i) Visit(*node.Child(i), world, out);
}

}  // namespace unstack::render
