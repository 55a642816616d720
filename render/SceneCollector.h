#pragma once

#include <unordered_map>
#include <vector>

#include "render/FrameLists.h"

namespace unstack::engine {
class Canvas;
class Node;
class Scene;
}  // namespace unstack::engine

namespace unstack::render {

class Palette;
class UiListBuilder;

// Walks the loaded scenes once per frame and fills the render lists: the camera, the backdrop and
// world sprites, one batch per mesh and material, and the UI of every canvas in sort order.
// Only active nodes are drawn.
class SceneCollector {
public:
    SceneCollector(const Palette& palette, UiListBuilder& ui) : palette_(palette), ui_(ui) {}

    void Collect(const std::vector<engine::Scene*>& scenes, engine::Vec2 screen, FrameLists& out);

private:
    void Visit(const engine::Node& node, const engine::Mat4& parent, FrameLists& out);
    MeshBatch& BatchFor(const std::shared_ptr<const engine::Mesh>& mesh, const std::string& material,
                        FrameLists& out);

    const Palette& palette_;
    UiListBuilder& ui_;
    const engine::Node* cameraNode_ = nullptr;
    struct CanvasEntry {
        const engine::Canvas* canvas;
        std::size_t order;
    };
    std::vector<CanvasEntry> canvases_;
    // Batch lookup by mesh and material; rebuilt every frame, batches keep their capacity.
    std::unordered_map<const engine::Mesh*, std::vector<std::size_t>> batchIndex_;
    std::size_t usedBatches_ = 0;
};

}  // namespace unstack::render
