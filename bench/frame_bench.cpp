// One frame of the running game with a thousand cubes: input, update, tweens and the render lists,
// on the CPU; and the same frame drawn with GL ES under whatever GL the machine has (Mesa's software
// renderer here), against the anchor of a bare instanced draw of the same cubes as 12-triangle boxes in
// one flat colour, single-sampled, measured in the same run.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/shell/GameShell.h"
#include "bench/BenchShapes.h"
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/graphics/Mesh.h"
#include "engine/store/MemoryStore.h"
#include "game/core/GameLevel.h"
#include "game/scenes/CubeView.h"
#include "game/data/GameMeta.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/gl/OffscreenGl.h"
#include "render/Renderer.h"

namespace {

using namespace unstack;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The game at level 7 playing a solid 10 x 10 x 10 block, drawn off-screen at 540 x 960.
struct Game {
    std::unique_ptr<platform::OffscreenGl> gl;
    std::unique_ptr<GameShell> shell;

    Game() {
        std::string error;
        gl = platform::OffscreenGl::Create(kWidth, kHeight, error);
        if (!gl) throw std::runtime_error("no GL ES: " + error);
        GameShell::Options options;
        options.contentDir = UNSTACK_CONTENT_DIR;
        options.fontFile = UNSTACK_FONT_FILE;
        options.store = std::make_shared<engine::MemoryStore>();
        options.level = 7;
        options.devices = false;
        options.randomSeed = 1;
        options.configure = [](GameMeta& meta) {
            const LevelShapeData& shape = bench::ShapeFor(0);
            auto level = std::make_shared<GameLevel>();
            level->Seconds = 600;
            level->Scale = 0.5f;
            level->ObjectsCount = static_cast<std::int32_t>(shape.voxels.size());
            level->LevelShape = {"bench shape", bench::ShapeText(shape)};
            meta.GameLevels.at(6) = level;
        };
        shell = GameShell::Start(options, error);
        if (!shell) throw std::runtime_error(error);
        shell->Resize({kWidth, kHeight}, 240.0f);
        shell->Update(1.0f / 60.0f);  // sets the level up
        // A drag in progress turns the shape every frame, as a player's would.
        shell->PointerDown(0, {20.0f, 900.0f});
        shell->PointerMove(0, {60.0f, 900.0f});
    }
};

Game& SharedGame() {
    static Game game;
    return game;
}

void BM_FrameCpu(benchmark::State& state) {
    Game& game = SharedGame();
    render::RenderLists& lists = game.shell->Renderer().Lists();
    float x = 60.0f;
    for (auto _ : state) {
        x = x > 500.0f ? 60.0f : x + 3.0f;
        game.shell->PointerMove(0, {x, 900.0f});
        game.shell->Update(1.0f / 60.0f);
        const auto& built = lists.Build(game.shell->Engine().Scenes(), {kWidth, kHeight});
        benchmark::DoNotOptimize(built.ui.data());
    }
    state.counters["instances"] = static_cast<double>(lists.Lists().meshRenderers);
}

// The anchor a drawn frame is measured against: the same cubes as plain 12-triangle boxes in one
// instanced call with a flat shader, into a single-sample 540 x 960 framebuffer of its own.
struct Anchor {
    GLuint fbo = 0, color = 0, depth = 0;
    render::FrameLists lists;

    explicit Anchor(const render::FrameLists& game) : lists(game) {
        auto box = std::make_shared<const engine::Mesh>(engine::Mesh::Cube(kCubeBodySize));
        for (auto& batch : lists.batches) batch.mesh = box;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the anchor's framebuffer is incomplete");
    }

    void DrawOnce(render::Renderer& renderer) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        renderer.DrawBareMeshes(lists);
        glFinish();
    }
};

Anchor& SharedAnchor() {
    Game& game = SharedGame();
    static Anchor anchor(game.shell->Renderer().Lists().Build(game.shell->Engine().Scenes(), {kWidth, kHeight}));
    return anchor;
}

// Milliseconds a frame of `draw`, the mean of `frames` after one to warm up.
template <typename F>
double MeanMilliseconds(int frames, F&& draw) {
    draw();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) draw();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

enum class What { kFrame, kGameMeshFlat, kAnchor };

void Draw(benchmark::State& state, What what) {
    Game& game = SharedGame();
    render::Renderer& renderer = game.shell->Renderer();
    Anchor& anchor = SharedAnchor();
    const auto& lists = renderer.Lists().Build(game.shell->Engine().Scenes(), {kWidth, kHeight});
    const auto drawOnce = [&] {
        if (what == What::kAnchor) {
            anchor.DrawOnce(renderer);
            return;
        }
        game.gl->Bind();
        if (what == What::kGameMeshFlat) {
            renderer.DrawBareMeshes(lists);
        } else {
            renderer.Draw(lists, 1.0f);
        }
        game.gl->Finish();
    };
    std::size_t frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        drawOnce();
        ++frames;
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    state.counters["draw_calls"] = renderer.LastStats().drawCalls;
    state.counters["instances"] = static_cast<double>(renderer.LastStats().instances);
    if (what != What::kAnchor && frames > 0) {
        // The anchor again, right after, on the same machine in the same state: the ratio is the figure.
        const double anchorMs = MeanMilliseconds(20, [&] { anchor.DrawOnce(renderer); });
        state.counters["anchor_ms"] = anchorMs;
        state.counters["x_anchor"] = spent.count() / static_cast<double>(frames) / anchorMs;
    }
}

// The game's frame: backdrop, shadow, cubes, UI, at the samples the game draws with.
void BM_RenderedFrame(benchmark::State& state) {
    Draw(state, What::kFrame);
}

// The game's own cube mesh in one flat colour on the game's framebuffer.
void BM_FlatInstancedFloor(benchmark::State& state) {
    Draw(state, What::kGameMeshFlat);
}

// 12-triangle boxes, flat, single-sampled.
void BM_BareBoxAnchor(benchmark::State& state) {
    Draw(state, What::kAnchor);
}

}  // namespace

BENCHMARK(BM_FrameCpu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatInstancedFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBoxAnchor)->Unit(benchmark::kMillisecond);
