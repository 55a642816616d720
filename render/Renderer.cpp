/*
 * Uploads the art and meshes to OpenGL ES and draws each frame from prepared lists. Render builds
 * the lists and passes them to Draw, which refreshes the glyph texture, clears, then draws
 * backdrops, world sprites, meshes and UI in that order. Each pass sets the depth and blend state
 * it depends on, since the passes share one context and leave their state behind. Meshes are
 * uploaded at first use and cached until their owner drops them, and all of them read instance
 * data from one shared buffer. The UI pass may stop between quads to blur what is already in the
 * frame.
 */
#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/Mesh.h"
#include "render/Shaders.h"
#include "render/art/IconAtlas.h"
#include "render/art/Palette.h"
#include "render/text/GlyphAtlas.h"

namespace unstack::render {

namespace {

// The short side of the shrunk copy a popup's backdrop blurs.
constexpr float kBlurTargetShortSide = 135.0f;

// Key light from the upper left, in front of the shape (the camera looks along +z).
const engine::Vec3 kLightDirection = glm::normalize(engine::Vec3(-0.55f, 0.75f, -0.45f));

void* Offset(std::size_t bytes) {
    // With a buffer bound, GL reads this pointer argument as a byte offset into that buffer.
    return reinterpret_cast<void*>(bytes);
}

// One float vertex input at `location`: `count` floats, `offset` bytes into each `stride`;
// `divisor` 1 steps it once per instance.
void Attribute(GLuint location, GLint count, std::size_t stride, std::size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(location);
    // GL records the buffer bound to GL_ARRAY_BUFFER at this moment in the bound vertex array, so
    // both must be bound before Attribute is called.
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride), Offset(offset));
    if (divisor != 0) glVertexAttribDivisor(location, divisor);
}

}  // namespace

std::unique_ptr<Renderer> Renderer::Create(const RenderLists::Setup& setup, std::string& error) {
    auto lists = RenderLists::Create(setup, error);
    return lists ? Create(std::move(lists), error) : nullptr;
}

// Takes ownership of `lists`, which must not be null because Init reads the atlases through it.
// When Init fails, the half-made renderer is destroyed here and `error` keeps the reason.
std::unique_ptr<Renderer> Renderer::Create(std::unique_ptr<RenderLists> lists, std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->lists_ = std::move(lists);
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    // The toy and flat programs share a vertex shader, so DrawMeshes can run either one over the
    // same vertex and instance layout.
    toy_ = GlProgram::Build("toy", shaders::kToyVertex, shaders::kToyFragment, error);
    if (!toy_.Valid()) return false;
    flat_ = GlProgram::Build("flat", shaders::kToyVertex, shaders::kFlatFragment, error);
    if (!flat_.Valid()) return false;
    backdrop_ = GlProgram::Build("backdrop", shaders::kFullScreenVertex, shaders::kBackdropFragment, error);
    if (!backdrop_.Valid()) return false;
    blob_ = GlProgram::Build("blob", shaders::kBlobVertex, shaders::kBlobFragment, error);
    if (!blob_.Valid()) return false;
    ui_ = GlProgram::Build("ui", shaders::kUiVertex, shaders::kUiFragment, error);
    if (!ui_.Valid()) return false;
    blur_ = GlProgram::Build("blur", shaders::kFullScreenVertex, shaders::kBlurFragment, error);
    if (!blur_.Valid()) return false;

    instanceBuffer_ = std::make_unique<GlBuffer>();
    emptyVao_ = std::make_unique<GlVertexArray>();

    blobVao_ = std::make_unique<GlVertexArray>();
    blobBuffer_ = std::make_unique<GlBuffer>();
    // Two triangles forming a unit square centred on the origin; each sprite's model matrix sizes
    // and places it.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindVertexArray(blobVao_->id);
    glBindBuffer(GL_ARRAY_BUFFER, blobBuffer_->id);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    Attribute(0, 2, 2 * sizeof(float), 0);

    uiVao_ = std::make_unique<GlVertexArray>();
    uiBuffer_ = std::make_unique<GlBuffer>();
    uiIndexBuffer_ = std::make_unique<GlBuffer>();
    glBindVertexArray(uiVao_->id);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_->id);
    Attribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    Attribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    Attribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    Attribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, shape));
    Attribute(4, 4, sizeof(UiVertex), offsetof(UiVertex, extra));
    // The index buffer binding belongs to the vertex array, so it is made while uiVao_ is bound.
    // DrawUi relies on this when it fills the indices without binding the buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_->id);
    glBindVertexArray(0);

    iconTexture_ = std::make_unique<GlTexture>();
    const IconAtlas& icons = lists_->Icons();
    glBindTexture(GL_TEXTURE_2D, iconTexture_->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, icons.Size(), icons.Size(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 icons.Pixels().data());
    GLint level = 1;
    for (const auto& mip : lists_->IconMips()) {
        // Halves once per level: a 512 pixel atlas gets 256 at level 1 and 128 at level 2. The
        // sizes must match those the mip chain was made with.
        const GLsizei size = std::max(1, icons.Size() >> level);
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, mip.data());
    }
    // This filter needs the full chain down to 1 x 1; with a level absent the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphTexture_ = std::make_unique<GlTexture>();
    // glyphTextureSize_ is still 0 here, so a glyph atlas of any other size is uploaded even if it
    // is not marked dirty.
    UploadAtlases();
    return true;
}

void Renderer::UploadAtlases() {
    GlyphAtlas& glyphs = lists_->Glyphs();
    const bool dirty = glyphs.TakeDirty();
    if (!dirty && glyphTextureSize_ == glyphs.Size()) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture_->id);
    // Rows hold one byte per texel with no padding, while GL by default expects each row to start
    // on a multiple of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Specifies the whole image again, so changed glyphs and a changed atlas size take the same
    // path.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, glyphs.Size(), glyphs.Size(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 glyphs.Pixels());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphTextureSize_ = glyphs.Size();
}

// Returns the GPU copy of `mesh`, making it on first use. The cache goes by identity, so changing
// the data of a mesh already uploaded does not refresh its copy. The entries are held by pointer,
// which keeps the returned reference valid while the map grows; it ends when Draw erases the
// entry.
Renderer::GpuMesh& Renderer::Upload(const std::shared_ptr<const engine::Mesh>& mesh) {
    auto& slot = meshes_[mesh.get()];
    // An address can be reused after a mesh is freed. The old entry's weak pointer then locks to
    // null, which differs from `mesh`, and the slot is rebuilt.
    if (slot && slot->source.lock() == mesh) return *slot;
    // New, or a new mesh where an old one lived.
    slot = std::make_unique<GpuMesh>();
    // Held weakly so that the cache does not keep the mesh alive and Draw can tell when it has
    // gone.
    slot->source = mesh;
    struct Vertex {
        engine::Vec3 position, normal;
        engine::Vec2 uv;
    };
    std::vector<Vertex> vertices(mesh->positions.size());
    float extent = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        vertices[i].position = mesh->positions[i];
        // A mesh may have fewer normals or uvs than positions; the vertices left over get an
        // upward normal and a zero uv.
        vertices[i].normal = i < mesh->normals.size() ? mesh->normals[i] : engine::Vec3(0.0f, 1.0f, 0.0f);
        vertices[i].uv = i < mesh->uvs.size() ? mesh->uvs[i] : engine::Vec2(0.0f);
        const engine::Vec3 a = glm::abs(mesh->positions[i]);
        extent = std::max({extent, a.x, a.y, a.z});
    }
    // The largest distance from the origin along any axis sets the scale: a mesh reaching 0.5 gets
    // 2. An empty mesh, or one with all its points at the origin, gets 1 instead of a division by
    // zero.
    slot->inverseHalfSize = extent > 0.0f ? 1.0f / extent : 1.0f;
    glBindVertexArray(slot->vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vertices.id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    Attribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    Attribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    // Bound while the mesh's vertex array is, so that the draw call finds these indices by binding
    // the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->indices.id);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    slot->indexCount = static_cast<GLsizei>(mesh->indices.size());
    // The instance stream: a matrix, a colour and the pattern, one set per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_->id);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix input takes four consecutive locations, one per column: 3 to 6 here, each
        // column 16 bytes after the last. The colour and pattern follow at 7 and 8.
        Attribute(3 + column, 4, sizeof(MeshInstance),
                  offsetof(MeshInstance, model) + column * sizeof(engine::Vec4), 1);
    }
    Attribute(7, 4, sizeof(MeshInstance), offsetof(MeshInstance, color), 1);
    Attribute(8, 4, sizeof(MeshInstance), offsetof(MeshInstance, pattern), 1);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    return *slot;
}

void Renderer::Render(const std::vector<engine::Scene*>& scenes, engine::Vec2 framebuffer, float seconds) {
    Draw(lists_->Build(scenes, framebuffer), seconds);
}

void Renderer::Draw(const FrameLists& lists, float seconds) {
    stats_ = {};
    // The count covers the program's whole run, so the frame's share is the difference taken at
    // the end.
    const int firstUsesBefore = GlProgram::FirstUses();
    // Comes after the lists are built and before the UI is drawn, so that glyphs added while
    // building are in the texture.
    UploadAtlases();
    glViewport(0, 0, static_cast<GLsizei>(lists.screen.x), static_cast<GLsizei>(lists.screen.y));
    const BackgroundLook& fallback = lists_->GetPalette().Background("default");
    // Shows wherever no backdrop is drawn.
    glClearColor(fallback.bottom.r, fallback.bottom.g, fallback.bottom.b, 1.0f);
    glClearDepthf(1.0f);
    // glClear obeys the depth mask, so with writes off the old depth would survive into this
    // frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawBackdrops(lists, seconds);
    // Without a valid camera the backdrops and the UI are still drawn.
    if (lists.camera.valid) {
        const engine::Mat4 viewProjection = lists.camera.projection * lists.camera.view;
        // Sprites go before the meshes and write no depth, so an opaque mesh covers them wherever
        // they overlap on screen.
        DrawWorldSprites(lists, viewProjection);
        DrawMeshes(lists, viewProjection, toy_);
    }
    DrawUi(lists);
    glBindVertexArray(0);
    stats_.programsFirstDrawn = GlProgram::FirstUses() - firstUsesBefore;

    // Meshes no longer drawn by anyone are let go.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // erase returns the following entry, which keeps the loop going after a removal. Dropping
        // the entry frees its vertex array and buffers, so the context must still be current.
        it = it->second->source.expired() ? meshes_.erase(it) : std::next(it);
    }
}

void Renderer::CompilePrograms(engine::Vec2 framebuffer) {
    // A frame with one of everything: a backdrop, a soft shadow, a cube, a UI quad of each kind
    // with a blurred backdrop between them, so that each program meets its pass's states.
    FrameLists lists;
    // At least one pixel each way, so that the aspect ratio below never divides by zero.
    lists.screen = glm::max(framebuffer, engine::Vec2(1.0f));
    lists.camera.valid = true;
    lists.camera.position = {0.0f, 0.0f, 5.0f};
    lists.camera.view =
        glm::lookAt(lists.camera.position, engine::Vec3(0.0f), engine::Vec3(0.0f, 1.0f, 0.0f));
    lists.camera.projection = glm::perspective(0.8f, lists.screen.x / lists.screen.y, 0.1f, 50.0f);
    lists.backdrops.push_back({"default", engine::Mat4(1.0f), engine::Vec4(1.0f)});
    lists.worldSprites.push_back({"shadow", engine::Mat4(1.0f), engine::Vec4(0.0f, 0.0f, 0.0f, 0.3f)});
    MeshBatch batch;
    // The batch owns this cube, so it outlives the Draw below; the next Draw finds it expired and
    // removes its GPU copy.
    batch.mesh = std::make_shared<const engine::Mesh>(engine::Mesh::Cube(1.0f));
    batch.material = "default";
    batch.instances.push_back({engine::Mat4(1.0f), engine::Vec4(1.0f), engine::Vec4(0.0f, 0.0f, 1.0f, 1.0f)});
    lists.batches.push_back(std::move(batch));
    // Counts from 0 up to Ring, so a kind numbered after Ring would not be covered.
    for (int kind = 0; kind <= static_cast<int>(UiKind::Ring); ++kind) {
        // Squares of 16 pixels with gaps of 8: kind 2 spans x from 56 to 72.
        const float x = 8.0f + 24.0f * static_cast<float>(kind);
        const engine::Vec2 corners[] = {{x, 8.0f}, {x + 16.0f, 8.0f}, {x + 16.0f, 24.0f}, {x, 24.0f}};
        for (const engine::Vec2& corner : corners) {
            UiVertex v;
            v.position = corner;
            v.shape = {8.0f, 8.0f, 4.0f, 1.0f};
            // The first component carries the kind of quad.
            v.extra = {static_cast<float>(kind), -1.0f, 0.0f, 0.0f};
            lists.ui.push_back(v);
        }
    }
    // Counted in vertices: 4 puts the blur after the first quad, with the other kinds drawn over
    // it.
    lists.uiBlurs.push_back(4);
    // Goes through the ordinary Draw, so the passes set the same states as in a real frame, and
    // LastStats then describes this one.
    Draw(lists, 0.0f);
}

void Renderer::DrawBareMeshes(const FrameLists& lists) {
    // Resets the counters as Draw does, but programsFirstDrawn stays 0 because this path does not
    // measure it.
    stats_ = {};
    glViewport(0, 0, static_cast<GLsizei>(lists.screen.x), static_cast<GLsizei>(lists.screen.y));
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (lists.camera.valid) DrawMeshes(lists, lists.camera.projection * lists.camera.view, flat_);
    glBindVertexArray(0);
}

void Renderer::DrawBackdrops(const FrameLists& lists, float seconds) {
    if (lists.backdrops.empty()) return;
    // With the depth test off GL writes no depth either, so the cleared depth is intact for the
    // sprites and meshes.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    backdrop_.Use();
    // The draw needs a vertex array but no vertex data: three vertices are issued with no buffer
    // behind them.
    glBindVertexArray(emptyVao_->id);
    for (const SpriteDraw& draw : lists.backdrops) {
        const BackgroundLook& look = lists_->GetPalette().Background(draw.sprite);
        // The sprite name selects the palette's gradient and the draw's colour tints it. Alpha is
        // not passed on, and with blending off a later backdrop replaces an earlier one.
        const engine::Vec4 top = look.top * draw.color;
        const engine::Vec4 bottom = look.bottom * draw.color;
        glUniform3f(backdrop_.Uniform("uTop"), top.r, top.g, top.b);
        glUniform3f(backdrop_.Uniform("uBottom"), bottom.r, bottom.g, bottom.b);
        glUniform1f(backdrop_.Uniform("uTime"), seconds);
        glUniform1f(backdrop_.Uniform("uAspect"),
                    lists.screen.y > 0.0f ? lists.screen.x / lists.screen.y : 1.0f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
}

void Renderer::DrawWorldSprites(const FrameLists& lists, const engine::Mat4& viewProjection) {
    if (lists.worldSprites.empty()) return;
    glEnable(GL_DEPTH_TEST);
    // Sprites are tested against depth but leave none, so overlapping ones blend in list order and
    // do not cut each other out.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source is added unscaled, so the shader's colour must already be multiplied by its
    // alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    blob_.Use();
    glBindVertexArray(blobVao_->id);
    glUniformMatrix4fv(blob_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    for (const SpriteDraw& draw : lists.worldSprites) {
        glUniformMatrix4fv(blob_.Uniform("uModel"), 1, GL_FALSE, &draw.model[0][0]);
        glUniform4f(blob_.Uniform("uColor"), draw.color.r, draw.color.g, draw.color.b, draw.color.a);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
    }
    // Depth writes are turned back on for whatever follows.
    glDepthMask(GL_TRUE);
}

// Draws each batch with one instanced call. The program is a parameter so that Draw and
// DrawBareMeshes share the same path and differ in shading alone.
void Renderer::DrawMeshes(const FrameLists& lists, const engine::Mat4& viewProjection,
                          const GlProgram& program) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    const engine::Vec3 eye = lists.camera.position;
    glUniform3f(program.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(program.Uniform("uLightDirection"), kLightDirection.x, kLightDirection.y, kLightDirection.z);
    for (const MeshBatch& batch : lists.batches) {
        // Skipped before Upload, so a batch with nothing to draw creates no GPU copy.
        if (batch.instances.empty() || !batch.mesh) continue;
        GpuMesh& gpu = Upload(batch.mesh);
        const MaterialLook& look = lists_->GetPalette().Material(batch.material);
        glUniform3f(program.Uniform("uFace"), look.face.r, look.face.g, look.face.b);
        glUniform3f(program.Uniform("uMark"), look.arrow.r, look.arrow.g, look.arrow.b);
        glUniform3f(program.Uniform("uEdge"), look.edge.r, look.edge.g, look.edge.b);
        glUniform1f(program.Uniform("uInverseHalfSize"), gpu.inverseHalfSize);
        // The vertex arrays already point at this one buffer, so refilling it feeds whichever mesh
        // is drawn next without setting up its inputs again.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_->id);
        // Replaces the whole store for each batch; draws issued earlier still use the data they
        // were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(MeshInstance)),
                     batch.instances.data(), GL_STREAM_DRAW);
        // Must follow Upload, which leaves no vertex array bound when it makes a new copy.
        glBindVertexArray(gpu.vao.id);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats_.drawCalls;
        stats_.instances += batch.instances.size();
    }
}

// Needs the context current. Framebuffer names still at 0 are ignored by GL, and the textures free
// themselves after this body.
Renderer::BlurTargets::~BlurTargets() {
    if (fullFbo != 0) glDeleteFramebuffers(1, &fullFbo);
    glDeleteFramebuffers(2, smallFbo);
}

// Copies the frame, blurs the copy at reduced size and draws it back over the frame. It leaves the
// blur program, the empty vertex array and disabled blending behind, so the caller must set its
// own state again before drawing more.
void Renderer::BlurWhatIsDrawn(engine::Vec2 screen) {
    const int width = std::max(1, static_cast<int>(screen.x));
    const int height = std::max(1, static_cast<int>(screen.y));
    // The blur works on a shrunk copy whose size follows the layout, not the pixels: a phone's
    // dense screen gets the same softness to the eye as a plain one (at 540 pixels across, a
    // quarter), so text under the shade never turns half-readable.
    const int shrink = std::max(4, static_cast<int>(std::lround(static_cast<float>(std::min(width, height)) /
                                                                   kBlurTargetShortSide)));
    const int smallWidth = std::max(1, width / shrink);
    const int smallHeight = std::max(1, height / shrink);
    GLint target = 0;
    // The caller's framebuffer need not be number 0. It is read before any of the binds below,
    // since the frame is copied from it and the result drawn back to it.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // The small size follows from the full one, so comparing width and height is enough to know
    // when all three textures must be remade.
    if (!blurTargets_ || blurTargets_->width != width || blurTargets_->height != height) {
        blurTargets_ = std::make_unique<BlurTargets>();
        BlurTargets& t = *blurTargets_;
        t.width = width;
        t.height = height;
        const auto make = [](GlTexture& texture, GLuint& fbo, int w, int h) {
            glBindTexture(GL_TEXTURE_2D, texture.id);
            // Null data reserves storage only; each texture is drawn or copied into before it is
            // read.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            // These textures have a single level, so the filter must be one that uses no mipmaps.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glGenFramebuffers(1, &fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.id, 0);
        };
        t.full = std::make_unique<GlTexture>();
        make(*t.full, t.fullFbo, width, height);
        for (int i = 0; i < 2; ++i) {
            t.small[i] = std::make_unique<GlTexture>();
            make(*t.small[i], t.smallFbo[i], smallWidth, smallHeight);
        }
    }
    const BlurTargets& t = *blurTargets_;
    // The frame so far (resolving its samples) into a texture, then blurred a little at the
    // shrunk size: across and down.
    if (!frameCopy_ || !frameCopy_(t.fullFbo)) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.fullFbo);
        // Both rectangles are the same size because ES cannot scale while resolving a multisampled
        // frame; the shrinking is left to the first blur pass.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glDisable(GL_BLEND);
    blur_.Use();
    glBindVertexArray(emptyVao_->id);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(blur_.Uniform("uSource"), 0);
    glViewport(0, 0, smallWidth, smallHeight);
    const GLint step = blur_.Uniform("uStep");
    // One texel of the shrunk copy, in texture coordinates: 1/135 for a copy 135 wide.
    const float dx = 1.0f / static_cast<float>(smallWidth);
    const float dy = 1.0f / static_cast<float>(smallHeight);
    struct Pass {
        GLuint source;
        GLuint into;
        float x, y;
    };
    // The first pass reads the full copy and the second reads the first's result, so neither
    // samples the texture it is writing.
    const Pass passes[] = {
        {t.full->id, t.smallFbo[0], dx, 0.0f},
        {t.small[0]->id, t.smallFbo[1], 0.0f, dy},
    };
    for (const Pass& pass : passes) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.into);
        glBindTexture(GL_TEXTURE_2D, pass.source);
        glUniform2f(step, pass.x, pass.y);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
    }
    // Back over the whole frame, scaled up smoothly.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    // The passes shrank the viewport; the UI quads drawn next need the whole screen again.
    glViewport(0, 0, width, height);
    glBindTexture(GL_TEXTURE_2D, t.small[1]->id);
    glUniform2f(step, 0.0f, 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void Renderer::DrawUi(const FrameLists& lists) {
    // Four vertices make one quad.
    const std::size_t quads = lists.ui.size() / 4;
    stats_.uiQuads = quads;
    // With no quads the blurs are skipped too.
    if (quads == 0) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui_.Use();
    glBindVertexArray(uiVao_->id);
    if (quads > uiIndexQuads_) {
        // Indices for quads are the same every frame: make them once for the most seen.
        const std::size_t capacity = std::max<std::size_t>(quads, 1024);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity * 6);
        for (std::uint32_t q = 0; q < capacity; ++q) {
            // Corners run around the quad, so two triangles share the diagonal from 0 to 2: quad 1
            // gives 4, 5, 6 and 4, 6, 7.
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
        }
        // Fills uiIndexBuffer_ through the vertex array bound above; with another one bound, the
        // data would go to the wrong buffer.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        uiIndexQuads_ = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_->id);
    // All vertices go up once, and the runs below just select ranges of the indices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lists.ui.size() * sizeof(UiVertex)),
                 lists.ui.data(), GL_STREAM_DRAW);
    // The quads are drawn in runs; between two runs a backdrop blurs what the first ones drew.
    std::size_t from = 0;
    // Draws the quads from `from` up to but not including `to`, then moves `from` on. With `from`
    // 3 and `to` 5 that is 12 indices starting at byte 72.
    const auto drawTo = [&](std::size_t to) {
        if (to <= from) return;
        // The state is set for each run because a blur in between changes the program, vertex
        // array, blending and texture bindings.
        ui_.Use();
        glBindVertexArray(uiVao_->id);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUniform2f(ui_.Uniform("uScreen"), lists.screen.x, lists.screen.y);
        glUniform1i(ui_.Uniform("uIcons"), 0);
        glUniform1i(ui_.Uniform("uGlyphs"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, iconTexture_->id);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, glyphTexture_->id);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((to - from) * 6), GL_UNSIGNED_INT,
                       Offset(from * 6 * sizeof(std::uint32_t)));
        // Back to unit 0, so that texture binds made elsewhere do not replace the glyph texture on
        // unit 1.
        glActiveTexture(GL_TEXTURE0);
        ++stats_.drawCalls;
        from = to;
    };
    for (std::size_t blur : lists.uiBlurs) {
        // Positions count vertices and are expected in rising order: 8 draws quads 0 and 1 before
        // the blur. A position of 0 draws no quads first, so the blur takes in just the backdrop
        // and the world.
        drawTo(blur / 4);
        BlurWhatIsDrawn(lists.screen);
    }
    // Whatever follows the last blur stays sharp; with no blurs this is the whole UI in one call.
    drawTo(quads);
}

}  // namespace unstack::render
