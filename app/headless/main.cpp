// Runs the game headless: until the desktop window exists, this is how the game is played from a
// terminal. It builds a shape of cubes from the content, turns it with a drag and taps it, and prints
// what happens.
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "game/boot/signals/CubeSignals.h"
#include "game/boot/signals/HapticSignals.h"
#include "game/boot/signals/TutorialSignals.h"
#include "game/core/BgRotator.h"
#include "game/core/CubeObject.h"
#include "game/core/CubesContainer.h"
#include "game/core/LevelShapeReader.h"
#include "game/core/SeededRandom.h"
#include "game/core/ToysRotator.h"
#include "platform/content/DirectoryContentSource.h"

using namespace unstack;

namespace {

int Usage() {
    std::fprintf(stderr, "usage: unstack [--content-dir DIR] [--shape levels/NAME.json]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string contentDir = UNSTACK_CONTENT_DIR;
    std::string shapePath = "levels/pyramid_4x4.json";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if ((arg == "--content-dir" || arg == "--shape") && i + 1 < argc) {
            (arg == "--content-dir" ? contentDir : shapePath) = argv[++i];
        } else {
            return Usage();
        }
    }
    // The game's log lines are part of what a player of the headless game reads.
    engine::Log::SetSink([](const engine::LogLine& line) {
        std::printf("%s%s\n", line.level == engine::LogLevel::Info ? "" : "warning: ", line.text.c_str());
    });
    std::printf("Unstack runs headless: the desktop window comes in a later version.\n");

    platform::DirectoryContentSource content(contentDir);
    const auto text = content.ReadText(shapePath);
    if (!text) {
        std::fprintf(stderr, "cannot read %s from %s\n", shapePath.c_str(), contentDir.c_str());
        return 1;
    }
    const ShapeReadResult read = LevelShapeReader::Read({shapePath, *text});
    if (!read.Ok()) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        return 1;
    }
    const LevelShapeData& shape = *read.shape;

    engine::Engine engine(1);
    engine::DiContainer scope(nullptr, "game");
    scope.Bus().DeclareSignal<CubeSelectedSignal>();
    scope.Bus().DeclareSignal<CubeKilledSignal>();
    scope.Bus().DeclareSignal<PlayHapticSignal>();
    scope.Bus().DeclareSignal<TutorialLockRotationSignal>();
    scope.Bus().Subscribe<CubeSelectedSignal>(std::function<void(const CubeSelectedSignal&)>([](const auto& s) {
        const auto p = s.cube->Position;
        std::printf("tapped the cube at %d %d %d, arrow %s\n", p.x, p.y, p.z, ToString(s.cube->Type()).data());
    }));

    engine::Scene& scene = engine.LoadScene("GameScene");
    scene.CreateNode("Camera").AddComponent<engine::Camera>();
    scene.Find("Camera")->SetLocalPosition({0, 0, -30});
    engine::Node& background = scene.CreateNode("Background");
    engine::Node& container = scene.CreateNode("Container");
    auto& cubes = scope.InstantiateComponent<CubesContainer>(container);
    auto& rotator = scope.InstantiateComponent<ToysRotator>(container);
    rotator.target = container.GetHandle();
    auto& bg = scope.InstantiateComponent<BgRotator>(background);
    bg._rotator = engine::Handle<ToysRotator>(&rotator);
    bg._sphere = engine::Handle<CubesContainer>(&cubes);
    engine.Input().SetBackground(&background);

    const auto& d = shape.dimension.front();
    const float pitch = 2.03f;
    SeededRandom random(1);
    for (const auto& v : shape.voxels) {
        engine::Node& node = scope.InstantiateTemplate(
            [](engine::Node& root) {
                root.AddComponent<CubeObject>().CubeView = &root.CreateChild("Arrow");
                root.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f);
            },
            container, "Cube");
        auto& cube = *node.GetComponent<CubeObject>();
        cube.voxelData = v;
        cube.Position = {v.x, v.y, v.z};
        cube.SetType(static_cast<CubeDirectionType>(random.Next(0, 6)));
        node.SetLocalPosition(pitch * engine::Vec3(static_cast<float>(v.x) - static_cast<float>(d.width) / 2.0f,
                                                   static_cast<float>(v.y) - static_cast<float>(d.height) / 2.0f,
                                                   static_cast<float>(v.z) - static_cast<float>(d.depth) / 2.0f));
    }
    container.SetLocalRotation(engine::EulerDegrees(-12, 45, -12));
    rotator.UpdateAngles();
    std::printf("built %s: %zu cubes\n", shapePath.c_str(), shape.voxels.size());

    // A drag across the background turns the shape; then a tap in the middle of the screen.
    auto& input = engine.Input();
    input.PointerDown(0, {100, 1500});
    for (int i = 1; i <= 20; ++i) {
        input.PointerMove(0, {100.0f + 15.0f * static_cast<float>(i), 1500});
        engine.Frame(1.0f / 60.0f);
    }
    input.PointerUp(0, {400, 1500});
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    const engine::Vec3 euler = glm::degrees(glm::eulerAngles(container.WorldRotation()));
    std::printf("after the drag the shape is turned to %.1f %.1f %.1f degrees\n", euler.x, euler.y, euler.z);
    input.PointerDown(0, {540, 960});
    input.PointerUp(0, {540, 960});
    engine.Frame(1.0f / 60.0f);
    std::printf("Tap resolution and the level flow come next; see the README.\n");
    return 0;
}
