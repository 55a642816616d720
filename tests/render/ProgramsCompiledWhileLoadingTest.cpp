#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "render/Renderer.h"
#include "tests/render/PictureFixture.h"

namespace unstack::testing {
namespace {

class ProgramsCompiledWhileLoading : public PictureTest {
protected:
    // A returning player (consent given: no popup over the loading scene) through the loading
    // scene's frames to the level, then the pause popup over it; the programs each of the two
    // frames drew with for the first time (the driver compiles a program at its first draw).
    std::pair<int, int> NewProgramsAtTheLevelAndItsFirstPopup(bool compileWhileLoading) {
        adjustOptions = [compileWhileLoading](GameShell::Options& options) {
            auto store = std::make_shared<engine::MemoryStore>();
            store->SetInt(AdsService::HAS_CONSENT_KEY, 1);
            options.store = store;
            options.compileWhileLoading = compileWhileLoading;
        };
        StartLoading(0.1f);
        if (!shell) return {-1, -1};
        EXPECT_FALSE(shell->App().InGameScene());
        Render();
        Render();
        for (int i = 0; i < 40 && !shell->App().InGameScene(); ++i) Play(0.25f);
        EXPECT_TRUE(shell->App().InGameScene());
        Play(0.1f);
        Render();
        const int level = shell->Renderer().LastStats().programsFirstDrawn;
        EXPECT_GT(shell->Renderer().LastStats().instances, 0u) << "the level's cubes were drawn";
        EXPECT_TRUE(shell->OpenPopup("PausePopup"));
        Play(0.5f);
        Render();
        return {level, shell->Renderer().LastStats().programsFirstDrawn};
    }
};

// Behind the loading scene's second frame every program the level uses is drawn once, so neither
// the level's first frame nor the first popup's blurred backdrop waits on a compile.
TEST_F(ProgramsCompiledWhileLoading, TheLevelAndItsFirstPopupDrawWithNoNewProgram) {
    const auto [level, popup] = NewProgramsAtTheLevelAndItsFirstPopup(true);
    if (!shell) GTEST_SKIP();
    EXPECT_EQ(level, 0);
    EXPECT_EQ(popup, 0);
}

// Without it the loading scene leaves the blur to the first popup, which pays for it.
TEST_F(ProgramsCompiledWhileLoading, WithoutItTheFirstPopupCompilesTheBlur) {
    const auto [level, popup] = NewProgramsAtTheLevelAndItsFirstPopup(false);
    if (!shell) GTEST_SKIP();
    EXPECT_EQ(level, 0);
    EXPECT_GE(popup, 1);
}

// Straight into a level there is no loading scene to hide the compile behind: the first frame
// pays for the cubes', the backdrop's and the UI's programs, the next for none.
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
