/*
 * Plays the game off screen in fixed steps of 1/60 s and writes one picture of it as a PNG.
 * TakeScreenshot makes the GL context, starts the shell, then applies the request in a set order:
 * popup, waiting time, zoom, taps, keys, and only then the draw. TapPoint turns a tap's name into
 * a pixel, using the scene as it stands at that moment. A failed step prints its reason to stderr
 * and returns 1, and no later step runs.
 */
#include "app/desktop/Screenshot.h"

#include <cstdio>

#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/ViewZoom.h"
#include "game/level/GameController.h"
#include "game/level/ShapeFraming.h"
#include "platform/gl/OffscreenGl.h"
#include "platform/gl/PngFile.h"

namespace unstack {

namespace {

// Where a tap on `target` lands on the screen, in framebuffer pixels; false with `error` set when
// the game has no such cube or control.
bool TapPoint(GameShell& shell, const std::string& target, engine::Vec2& pixel, std::string& error) {
    engine::Scene& scene = shell.App().CurrentScene();
    int x = 0;
    int y = 0;
    int z = 0;
    char extra = 0;
    // Three numbers with nothing after them mean a cube: "1,2,3" yields 3. "1,2,3x" also fills
    // extra and yields 4, so it is looked up as a control instead.
    if (std::sscanf(target.c_str(), "%d,%d,%d%c", &x, &y, &z, &extra) == 3) {
        auto* controller = shell.App().InGameScene() ? scene.FindComponent<GameController>() : nullptr;
        CubeObject* cube = controller != nullptr ? controller->objectsMatrix.At(x, y, z) : nullptr;
        auto* camera = scene.FindComponent<engine::Camera>(false);
        if (cube == nullptr || camera == nullptr) {
            error = "no cube stands at " + target;
            return false;
        }
        const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
        pixel = {p.x, p.y};
        return true;
    }
    // A missing node leaves rect null, so the test below stops before it dereferences node.
    engine::Node* node = scene.Find(target);
    auto* rect = node != nullptr ? node->GetComponent<engine::RectTransform>() : nullptr;
    auto* canvas = node != nullptr ? engine::Canvas::Of(*node) : nullptr;
    if (rect == nullptr || canvas == nullptr || !node->ActiveInHierarchy()) {
        error = "no control is shown at " + target;
        return false;
    }
    pixel = canvas->CanvasToScreen(rect->WorldRect().Center(), shell.Framebuffer());
    return true;
}

}  // namespace

int TakeScreenshot(const GameShell::Options& options, const ScreenshotRequest& request) {
    std::string error;
    // Declared before the shell, so the context is destroyed after it on every return.
    auto gl = platform::OffscreenGl::Create(request.width, request.height, error);
    if (!gl) {
        std::fprintf(stderr, "unstack: no off-screen GL ES 3.0: %s\n", error.c_str());
        return 1;
    }
    auto shell = GameShell::Start(options, error);
    if (!shell) {
        std::fprintf(stderr, "unstack: %s\n", error.c_str());
        return 1;
    }
    // A phone-like density for the picture's size: 160 dpi at 360 points across.
    const float dpi = 160.0f * static_cast<float>(request.width) / 360.0f;
    // A width of 720 gives 320 dpi and 1080 gives 480; the height plays no part.
    shell->Resize({static_cast<float>(request.width), static_cast<float>(request.height)}, dpi);
    constexpr float kStep = 1.0f / 60.0f;
    shell->Update(kStep);  // the first frame sets the level up (or starts the loading scene)
    if (!request.popup.empty() && !shell->OpenPopup(request.popup)) {
        std::fprintf(stderr, "unstack: the game has no popup named '%s'\n", request.popup.c_str());
        return 1;
    }
    // Starts at kStep because the update above already counts: for 0.04 s this runs twice (t about
    // 0.017 and 0.033), three updates in all. A time of one step or less adds none.
    for (float t = kStep; t < request.after; t += kStep) shell->Update(kStep);
    if (request.zoom != 1.0f && shell->App().InGameScene()) {
        engine::Scene& scene = shell->App().GameScene();
        auto* zoom = scene.FindComponent<ViewZoom>(false);
        auto* framing = scene.FindComponent<ShapeFraming>(false);
        if (zoom == nullptr || framing == nullptr) {
            std::fprintf(stderr, "unstack: the level has no zoom\n");
            return 1;
        }
        zoom->ZoomAbout(framing->FreeArea().Center(), request.zoom);
        shell->Update(kStep);
    }
    // Each point is worked out inside the loop, after the updates that follow the tap before it,
    // so a tap may name a control that an earlier one brought up.
    for (const std::string& target : request.taps) {
        engine::Vec2 pixel;
        if (!TapPoint(*shell, target, pixel, error)) {
            std::fprintf(stderr, "unstack: cannot tap: %s\n", error.c_str());
            return 1;
        }
        shell->PointerDown(0, pixel);
        shell->PointerUp(0, pixel);
        for (float t = 0.0f; t < ScreenshotRequest::kAfterTap; t += kStep) shell->Update(kStep);
    }
    for (std::string name : request.keys) {
        const bool shift = name.starts_with("Shift+");
        // "Shift+Tab" becomes "Tab" with shift set; 6 is the length of the prefix. The loop copies
        // each name so that it can be cut.
        if (shift) name.erase(0, 6);
        const auto key = engine::kKeyNames.Parse(name);
        if (!key || *key == engine::Key::None) {
            std::fprintf(stderr, "unstack: no key named '%s'\n", name.c_str());
            return 1;
        }
        shell->KeyDown(*key, shift);
        shell->KeyUp(*key);
        for (float t = 0.0f; t < ScreenshotRequest::kAfterTap; t += kStep) shell->Update(kStep);
    }
    // ReadPixels takes the picture from this target, so it is bound before the shell draws.
    gl->Bind();
    shell->Draw();
    if (!platform::WritePng(request.file, gl->Width(), gl->Height(), gl->ReadPixels())) {
        std::fprintf(stderr, "unstack: cannot write %s\n", request.file.c_str());
        return 1;
    }
    std::printf("Wrote %s (%dx%d, %.2f s of play)\n", request.file.c_str(), request.width, request.height,
                static_cast<double>(request.after));
    return 0;
}

}  // namespace unstack
