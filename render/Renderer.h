#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/RenderLists.h"
#include "render/gl/GlProgram.h"

namespace unstack::render {

// Draws the engine's scenes with OpenGL ES 3.0 into the bound framebuffer: the backdrop, the
// world sprites, every mesh batch in one instanced call, then the whole UI in one call.
// It needs a current GL ES 3.0 context for its whole life.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        std::size_t instances = 0;
        std::size_t uiQuads = 0;
        // Programs this frame drew with for the first time (each a compile in the driver).
        int programsFirstDrawn = 0;
    };

    static std::unique_ptr<Renderer> Create(const RenderLists::Setup& setup, std::string& error);
    // With the CPU half made already (it needs no GL, so it can be made while the context is).
    static std::unique_ptr<Renderer> Create(std::unique_ptr<RenderLists> lists, std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the lists and draws them; `seconds` since start drives the backdrop's slow drift.
    void Render(const std::vector<engine::Scene*>& scenes, engine::Vec2 framebuffer, float seconds);
    // Draws lists built already.
    void Draw(const FrameLists& lists, float seconds);

    // Draws once with every program the game's frames use, in the states they use it, into the
    // bound framebuffer of `framebuffer` pixels, so that the driver compiles them now and not at
    // the first frame that shows them (a level's first frame). What it draws is meant to be drawn
    // over: call it before a frame's Render, which clears. The atlases go up with it.
    void CompilePrograms(engine::Vec2 framebuffer);

    // The floor a frame is measured against: only the mesh batches, instanced as in Draw, in one
    // flat colour each, with no backdrop, pattern, light or UI.
    void DrawBareMeshes(const FrameLists& lists);

    // How a blurred backdrop copies the frame drawn so far into `framebuffer`, as large as the
    // screen: a blit from the bound framebuffer, unless the platform, which owns that framebuffer,
    // copies it its own way (returning false to leave it to the blit).
    void SetFrameCopy(std::function<bool(GLuint framebuffer)> copy) { frameCopy_ = std::move(copy); }

    const Stats& LastStats() const { return stats_; }
    RenderLists& Lists() { return *lists_; }

private:
    struct GpuMesh {
        std::weak_ptr<const engine::Mesh> source;
        GlVertexArray vao;
        GlBuffer vertices;
        GlBuffer indices;
        GLsizei indexCount = 0;
        float inverseHalfSize = 1.0f;
    };

    Renderer() = default;
    bool Init(std::string& error);
    GpuMesh& Upload(const std::shared_ptr<const engine::Mesh>& mesh);
    void DrawBackdrops(const FrameLists& lists, float seconds);
    void DrawWorldSprites(const FrameLists& lists, const engine::Mat4& viewProjection);
    void DrawMeshes(const FrameLists& lists, const engine::Mat4& viewProjection, const GlProgram& program);
    void DrawUi(const FrameLists& lists);
    // Blurs what the bound framebuffer holds so far, in place (the backdrop of a popup).
    void BlurWhatIsDrawn(engine::Vec2 screen);
    void UploadAtlases();

    std::unique_ptr<RenderLists> lists_;
    GlProgram toy_, flat_, backdrop_, blob_, ui_, blur_;
    // The blur's textures: the frame at full size, then two at a quarter of it.
    struct BlurTargets {
        int width = 0, height = 0;
        std::unique_ptr<GlTexture> full, small[2];
        GLuint fullFbo = 0, smallFbo[2] = {0, 0};
        ~BlurTargets();
    };
    std::unique_ptr<BlurTargets> blurTargets_;
    std::unordered_map<const engine::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unique_ptr<GlBuffer> instanceBuffer_;
    std::unique_ptr<GlVertexArray> emptyVao_, blobVao_, uiVao_;
    std::unique_ptr<GlBuffer> blobBuffer_, uiBuffer_, uiIndexBuffer_;
    std::size_t uiIndexQuads_ = 0;
    std::unique_ptr<GlTexture> iconTexture_, glyphTexture_;
    int glyphTextureSize_ = 0;
    Stats stats_;
    std::function<bool(GLuint)> frameCopy_;
};

}  // namespace unstack::render
