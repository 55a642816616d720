// An undo looked at as pixels: the cube leaves, comes back in, and the shape is whole again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/input/EventHandlers.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/level/GameController.h"
#include "render/Renderer.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

// With UNSTACK_PICTURES set to a folder, the pictures are written there to be looked at.
void Keep(const Picture& picture, const std::string& name) {
    if (const char* folder = std::getenv("UNSTACK_PICTURES")) picture.Save(std::string(folder) + "/" + name);
}

TEST_F(PictureTest, AnUndoneCubeFliesBackInAndTheShapeIsWholeAgain) {
    StartAt(7);
    auto& app = shell->App();
    app.Project().Resolve<GameDataModel>().AddUndos(1);
    auto* controller = app.GameScene().FindComponent<GameController>();
    const auto* camera = app.GameScene().Find("World/Camera")->GetComponent<engine::Camera>();

    // The free cube nearest the camera: its going and coming back are plain to see.
    CubeObject* chosen = nullptr;
    float nearest = 0.0f;
    for (CubeObject* cube : controller->allCubes) {
        if (!controller->ProcessPath(*cube).empty()) continue;
        const float depth = camera->WorldToScreenPoint(cube->GetNode().WorldPosition()).z;
        if (chosen == nullptr || depth < nearest) {
            chosen = cube;
            nearest = depth;
        }
    }
    ASSERT_NE(chosen, nullptr);
    const engine::IVec3 cell = chosen->Position;
    const engine::Vec3 at = camera->WorldToScreenPoint(chosen->GetNode().WorldPosition());
    // The cube's neighbourhood on screen, and the band of the screen the shape is drawn in.
    const engine::Vec2 nearMin(at.x - 30.0f, at.y - 30.0f), nearMax(at.x + 30.0f, at.y + 30.0f);
    // Below the combo bar, which fills with the removal, and above the booster buttons.
    const auto [comboMin, comboMax] = PixelRect(Find("Canvas/ComboBar"));
    const auto [undoMin, undoMax] = PixelRect(Find("Canvas/Boosters/UndoButton"));
    const engine::Vec2 shapeMin(0.0f, comboMax.y + 10.0f), shapeMax(kWidth, undoMin.y - 10.0f);

    const Picture before = Render();
    Keep(before, "undo-0-before.png");
    const auto drawn = shell->Renderer().LastStats();

    engine::PointerEventData tap;
    tap.hitTarget = chosen->GetNode().GetHandle();
    tap.pressTarget = tap.hitTarget;
    chosen->OnPointerClick(tap);
    Play(0.15f);
    Keep(Render(), "undo-1-flying.png");
    Play(1.0f);
    const Picture gone = Render();
    Keep(gone, "undo-2-gone.png");
    EXPECT_GT(gone.Differences(before, nearMin, nearMax), 200u) << "the cube's going does not show";

    const engine::Vec2 press = (undoMin + undoMax) * 0.5f;
    shell->PointerDown(0, press);
    shell->PointerUp(0, press);
    ASSERT_NE(controller->objectsMatrix.At(cell.x, cell.y, cell.z), nullptr);
    // Frames at 0.1, 0.2, 0.25, 0.3 and 0.35 s of the return.
    const float steps[] = {0.1f, 0.1f, 0.05f, 0.05f, 0.05f};
    Picture midway;
    float played = 0.0f;
    for (int i = 0; i < 5; ++i) {
        Play(steps[i]);
        played += steps[i];
        const Picture frame = Render();
        Keep(frame, "undo-3-back-" + std::to_string(static_cast<int>(played * 100.0f + 0.5f)) + ".png");
        if (i == 3) midway = frame;
    }
    Play(0.5f);
    const Picture back = Render();
    Keep(back, "undo-7-back.png");
    // On its way it is not yet where it rests; once home the shape is drawn as it was.
    EXPECT_GT(midway.Differences(back, nearMin, nearMax), 50u) << "the return is not seen";
    EXPECT_LT(back.Differences(before, shapeMin, shapeMax), 20u);
    // The cube built again joins the others' batch.
    const auto& stats = shell->Renderer().LastStats();
    EXPECT_EQ(stats.instances, controller->allCubes.size());
    EXPECT_EQ(stats.instances, drawn.instances);
    EXPECT_EQ(stats.drawCalls, drawn.drawCalls);
}

}  // namespace
}  // namespace unstack::testing
