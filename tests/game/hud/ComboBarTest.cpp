#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"
#include "game/hud/ComboBar.h"
#include "game/scenes/HudViews.h"
#include "tests/game/popups/UiFixture.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct ComboBarTest : unstack::testing::UiFixture {
    // Must stay the first member: members initialise from top to bottom, and the ones below look
    // up nodes that this call builds.
    engine::Node& view = Build([](engine::Node& root) { BuildComboBar(root); });
    ComboBar& combo = *NodeAt("Canvas/Ui/ComboBar").GetComponent<ComboBar>();
    engine::Node& barNode = NodeAt("Canvas/Ui/ComboBar/Bar");
    engine::Image& bar = *barNode.GetComponent<engine::Image>();

    ComboBarTest() {
        // The captions below are the Chinese ones, whatever the machine's locale.
        texts.service->SetLanguage(Language::zh);
        // As authored: drains of 3, 2.5, 2 and 1.8 s, then 1.5 s from the fifth removal on.
        EXPECT_EQ(combo.times.size(), 5u);
        // The bar subscribes when it starts, on the scene's first frame.
        engine.Frame(0.0f);
    }

    void Removal() { scope.Bus().Fire(CubeKilledSignal{}); }
    std::string Caption() { return TextAt("Canvas/Ui/ComboBar/Title"); }
};

TEST_F(ComboBarTest, HearsRemovalsOnlyOnceItHasStarted) {
    // A scope with its own bus keeps the fixture's bar, which has already started, out of the
    // test, so other.fired can only hold what the late bar sends.
    UiScope other;
    auto& late =
        other.scope.InstantiateTemplate([](engine::Node& root) { BuildComboBar(root); }, canvas, "Late");
    other.scope.Bus().Fire(CubeKilledSignal{});
    EXPECT_THAT(other.fired, IsEmpty());
    engine.Frame(0.0f);
    other.scope.Bus().Fire(CubeKilledSignal{});
    EXPECT_THAT(other.fired, ElementsAre("AddStar:1"));
    late.Destroy();  // before its scope goes
}

TEST_F(ComboBarTest, FirstRemovalShowsAFullBarWithoutCaption) {
    EXPECT_FALSE(barNode.ActiveSelf());

    Removal();

    EXPECT_TRUE(barNode.ActiveSelf());
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(combo.CurrentCombo, 1);
    EXPECT_THAT(fired, ElementsAre("AddStar:1"));
    EXPECT_FLOAT_EQ(combo.tween.Duration(), 3.0f);
}

TEST_F(ComboBarTest, TheLandingOfACubeThatWasPaidBeforeLeavesTheMeterAlone) {
    Removal();
    Play(1.0f);
    const float fill = bar.fillAmount;
    ASSERT_LT(fill, 1.0f);

    scope.Bus().Fire(CubeKilledSignal(/*earned=*/true));
    EXPECT_THAT(fired, ElementsAre("AddStar:1"));
    EXPECT_EQ(combo.CurrentCombo, 1);
    EXPECT_FLOAT_EQ(bar.fillAmount, fill);  // no refill: the drain goes on
    Removal();
    EXPECT_THAT(fired, ElementsAre("AddStar:1", "AddStar:2"));
}

// A switch of language while a combo runs changes its caption at once; the count stays.
TEST_F(ComboBarTest, TheCaptionFollowsTheLanguageWhileTheComboRuns) {
    Removal();
    Removal();
    ASSERT_EQ(Caption(), "连击 x2");

    texts.service->SetLanguage(Language::en);
    EXPECT_EQ(Caption(), "Combo x2");
    Removal();
    EXPECT_EQ(Caption(), "Combo x3");
}

TEST_F(ComboBarTest, ASecondRemovalRaisesTheComboAndRestartsTheDrain) {
    Removal();
    // Two of the 3 s are gone, so the ease-out leaves (1 - 2/3)^2, about 0.11, of the bar. The
    // next removal has to bring that back to 1.
    Play(2.0f);
    ASSERT_LT(bar.fillAmount, 1.0f);

    Removal();
    EXPECT_EQ(Caption(), "连击 x2");
    EXPECT_THAT(fired, ElementsAre("AddStar:1", "AddStar:2"));
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(combo.tween.Duration(), 2.5f);

    // Past where the first drain would have ended, the second still runs.
    Play(2.4f);
    EXPECT_TRUE(barNode.ActiveSelf());
    EXPECT_EQ(combo.CurrentCombo, 2);
    // 2.4 + 0.2 = 2.6 s is just past the second drain's 2.5 s.
    Play(0.2f);
    EXPECT_FALSE(barNode.ActiveSelf());
    EXPECT_EQ(combo.CurrentCombo, 0);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);

    // A removal after the bar drained starts over.
    Removal();
    EXPECT_EQ(fired.back(), "AddStar:1");
    EXPECT_EQ(Caption(), "");
}

TEST_F(ComboBarTest, StarsGrowWithTheStreakUpToTheCap) {
    // The count stops at the number of authored drains, five, so the sixth and seventh removals
    // still earn 5 stars each.
    for (int i = 0; i < 7; ++i) Removal();
    EXPECT_THAT(fired, ElementsAre("AddStar:1", "AddStar:2", "AddStar:3", "AddStar:4", "AddStar:5",
                                   "AddStar:5", "AddStar:5"));
    EXPECT_EQ(Caption(), "连击 x5");
    EXPECT_FLOAT_EQ(combo.tween.Duration(), combo.defaultTime);
}

TEST_F(ComboBarTest, ShortDrainListsCapTheCountAndFallBackToTheDefaultTime) {
    struct Case {
        std::vector<float> times;
        const char* stars;
    };
    // The list length caps the count: an empty list gives 0 stars a removal, and a list of one
    // gives 1. Its entry of 0 is not used as the drain length, which stays at the default.
    const Case cases[] = {{{}, "AddStar:0"}, {{0.0f}, "AddStar:1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // Both cases share one bar, so the level start resets the combo left by the case before.
        scope.Bus().Fire(CoreGameStartedSignal{});
        fired.clear();
        combo.times = c.times;
        combo.defaultTime = 1.2f;
        for (int i = 0; i < 3; ++i) {
            Removal();
            EXPECT_FLOAT_EQ(combo.tween.Duration(), 1.2f);
        }
        EXPECT_THAT(fired, ElementsAre(c.stars, c.stars, c.stars));
        // The capped count never reaches 2, where the caption would start.
        EXPECT_EQ(Caption(), "");
        EXPECT_TRUE(barNode.ActiveSelf());
    }
}

TEST_F(ComboBarTest, LevelSetUpEndsARunningComboAndItsDrain) {
    Removal();
    Removal();
    ASSERT_EQ(Caption(), "连击 x2");

    scope.Bus().Fire(CoreGameStartedSignal{});

    EXPECT_FALSE(barNode.ActiveSelf());
    EXPECT_EQ(combo.CurrentCombo, 0);
    EXPECT_EQ(Caption(), "");
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    // The stopped drain writes nothing more and never completes.
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
    // Longer than the longest authored drain of 3 s, so a drain still running would show up by the
    // end.
    Play(4.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
}

TEST_F(ComboBarTest, DrainEasesOutOnGameTimeAndEndsTheCombo) {
    Removal();
    Play(1.5f);
    // Half of a 3 s drain with the default ease-out quad has used three quarters of the bar.
    EXPECT_NEAR(bar.fillAmount, 0.25f, 1e-3f);

    engine.GetClock().SetTimeScale(0.0f);
    Play(5.0f);
    EXPECT_NEAR(bar.fillAmount, 0.25f, 1e-3f);
    EXPECT_TRUE(barNode.ActiveSelf());

    engine.GetClock().SetTimeScale(1.0f);
    // 1.5 s before the stop and 1.5 s after it make up the full 3 s; the 5 s at time scale 0 count
    // for nothing.
    Play(1.5f);
    EXPECT_FALSE(barNode.ActiveSelf());
    EXPECT_EQ(combo.CurrentCombo, 0);
    EXPECT_THAT(fired, ElementsAre("AddStar:1"));
}

}  // namespace
