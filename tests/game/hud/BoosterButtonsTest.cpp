/*
 * Runs the whole game through GameHarness and checks the hint and undo buttons against the stock
 * held by the data model. The tests change the stock, press the buttons by scene path, then read
 * back what is visible, which sounds were played and whether the cubes jitter. LookOf and
 * Jittering turn the scene into small values that can be compared. Locking is tested last, as it
 * hides the stock and blocks the press while the model goes on changing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/cubes/CubeObject.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/hud/HintButton.h"
#include "game/level/GameController.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/CubeSignals.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

constexpr const char* kHint = "Canvas/Boosters/HintButton";
constexpr const char* kUndo = "Canvas/Boosters/UndoButton";

// The level is captured by value because the harness calls the function after AtLevel has
// returned.
GameHarness::Options AtLevel(int level) {
    GameHarness::Options options;
    options.prepareStore = [level](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, level); };
    return options;
}

// What the player sees on a booster button: the badge's count, or the video marker, or neither.
struct Look {
    bool badge;
    bool video;
    std::string count;
    friend bool operator==(const Look&, const Look&) = default;
};

// Activity is read through the hierarchy, so a marker under a hidden parent counts as unseen. The
// count text is read even when its badge is hidden, and it may then hold an older number. The
// button path must lead to a node with these three children.
Look LookOf(GameHarness& game, const std::string& button) {
    engine::Node* badge = game.Scene().Find(button + "/Badge");
    engine::Node* video = game.Scene().Find(button + "/Ads");
    engine::Node* count = game.Scene().Find(button + "/Badge/Count");
    return {badge->ActiveInHierarchy(), video->ActiveInHierarchy(),
            count->GetComponent<engine::Label>()->text};
}

// How many cubes in play jitter, as every one does while a hint waits for its target.
std::size_t Jittering(GameHarness& game) {
    std::size_t n = 0;
    for (const CubeObject* cube : game.Controller().allCubes) n += cube->ShakeHintLocked.IsActive() ? 1 : 0;
    return n;
}

// GoogleTest prints a Look with this when a comparison fails. It sits in the same namespace as
// Look so that it is found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Look& look) {
    return out << "{badge " << look.badge << ", video " << look.video << ", \"" << look.count << "\"}";
}

TEST(BoosterButtons, BadgesFollowTheStockAndAnEmptyOrNegativeStockShowsTheVideoMarker) {
    GameHarness game(AtLevel(7));
    game.Model().SetHints(2);
    EXPECT_EQ(LookOf(game, kHint), (Look{true, false, "2"}));
    game.Model().SetHints(0);
    EXPECT_FALSE(LookOf(game, kHint).badge);
    EXPECT_TRUE(LookOf(game, kHint).video);
    game.Model().SetHints(-3);
    EXPECT_FALSE(LookOf(game, kHint).badge);
    EXPECT_TRUE(LookOf(game, kHint).video);

    game.Model().AddUndos(4);
    // AddUndos adds to whatever the game started with, so the expected count is taken from the
    // model instead of being assumed to be 4.
    const std::string undos = std::to_string(game.Model().Undos());
    EXPECT_EQ(LookOf(game, kUndo), (Look{true, false, undos}));
    while (game.Model().Undos() > 0) game.Model().UseUndo();
    EXPECT_FALSE(LookOf(game, kUndo).badge);
    EXPECT_TRUE(LookOf(game, kUndo).video);
}

TEST(BoosterButtons, TheHintButtonArmsAHintAndWithNoneLeftOffersToBuySome) {
    GameHarness game(AtLevel(7));
    game.Model().SetHints(1);
    // Drops the sounds of the start-up, so that the list compared below holds those of the press
    // alone.
    game.sounds.clear();
    ASSERT_TRUE(game.Press(kHint));
    EXPECT_EQ(game.sounds, std::vector<std::string>{"click"});
    // Without cubes the next check would compare zero with zero and prove nothing.
    ASSERT_FALSE(game.Controller().allCubes.empty());
    EXPECT_EQ(Jittering(game), game.Controller().allCubes.size());
    EXPECT_FALSE(game.Popups().IsShowed<AddHintPopup>());

    ASSERT_TRUE(game.Press(kHint));  // a second press takes the armed hint back
    EXPECT_EQ(Jittering(game), 0u);
    // Arming a hint and taking it back costs nothing: the stock of 1 is still there. It takes
    // SetHints(0) to bring up the popup on the next press.
    EXPECT_EQ(LookOf(game, kHint), (Look{true, false, "1"}));
    game.Model().SetHints(0);
    ASSERT_TRUE(game.Press(kHint));
    EXPECT_TRUE(game.Popups().IsShowed<AddHintPopup>());
    EXPECT_EQ(game.Scene().FindComponent<AddHintPopup>()->Type, HintType::HINT);
}

TEST(BoosterButtons, ALockedHintButtonClicksButDoesNothingAndShowsItsCountAgainOnceUnlocked) {
    GameHarness game(AtLevel(7));
    auto* hint = game.Scene().Find(kHint)->GetComponent<HintButton>();
    auto* picture = game.Scene().Find(kHint)->GetComponent<engine::Image>();
    game.Model().SetHints(1);
    hint->LockButton();
    EXPECT_EQ(picture->sprite.name, "button_hint_locked");
    // A locked button shows neither marker, whatever the stock, while the hidden label keeps its
    // last count.
    EXPECT_EQ(LookOf(game, kHint), (Look{false, false, "1"}));

    game.Model().SetHints(2);  // no change while locked
    EXPECT_EQ(LookOf(game, kHint), (Look{false, false, "1"}));
    game.sounds.clear();
    ASSERT_TRUE(game.Press(kHint));
    EXPECT_EQ(game.sounds, std::vector<std::string>{"click"});
    // The stock is 2 at this point, so it is the lock and not an empty stock that keeps the hint
    // from being armed.
    EXPECT_EQ(Jittering(game), 0u);

    hint->UnlockButton();
    EXPECT_EQ(picture->sprite.name, "button_hint");
    // Unlocking reads the stock afresh: the label jumps from 1 to the 2 that was set during the
    // lock.
    EXPECT_EQ(LookOf(game, kHint), (Look{true, false, "2"}));
}

}  // namespace
}  // namespace unstack::testing
