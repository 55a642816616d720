#include <gtest/gtest.h>

#include "game/boot/GameApplication.h"
#include "render/Renderer.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

using ProgramsCompiledWhileLoading = PictureTest;

// The driver compiles a program at its first draw; a first run's loading scene draws every program
// the level uses behind its second frame, so the level's first frame is drawn with none new.
TEST_F(ProgramsCompiledWhileLoading, TheLevelsFirstFrameDrawsWithNoNewProgram) {
    StartLoading(0.5f);
    if (!shell) GTEST_SKIP();
    Render();
    Render();
    const auto [amin, amax] = PixelRect(Find("Canvas/Popups/GDPRPopup/AcceptButton"));
    const engine::Vec2 tap = (amin + amax) * 0.5f;
    shell->PointerDown(0, tap);
    shell->PointerUp(0, tap);
    for (int i = 0; i < 40 && !shell->App().InGameScene(); ++i) Play(0.25f);
    ASSERT_TRUE(shell->App().InGameScene());
    Play(0.1f);
    Render();
    EXPECT_EQ(shell->Renderer().LastStats().programsFirstDrawn, 0);
    EXPECT_GT(shell->Renderer().LastStats().instances, 0u) << "the level's cubes were drawn";
}

// Straight into a level there is no loading scene to hide the compile behind: the first frame
// pays for the cubes', the backdrop's and the UI's programs (the counter sees them).
TEST_F(ProgramsCompiledWhileLoading, StartedOnTheLevelTheFirstFrameCompilesItsPrograms) {
    StartAt(1);
    if (!shell) GTEST_SKIP();
    Render();
    EXPECT_GE(shell->Renderer().LastStats().programsFirstDrawn, 3);
    Render();
    EXPECT_EQ(shell->Renderer().LastStats().programsFirstDrawn, 0);
}

}  // namespace
}  // namespace unstack::testing
