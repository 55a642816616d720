#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/store/ResilientStore.h"
#include "engine/ui/Label.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/hud/SaveNotice.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RefusingStore.h"

namespace unstack::testing {
namespace {

using engine::LogLevel;

// The game on a disk that can be made to refuse writes, behind the layer the platforms put in front.
class SaveNoticeTest : public ::testing::Test {
protected:
    GameHarness::Options Options() {
        auto resilient = std::make_shared<engine::ResilientStore>(*disk_);
        resilient_ = resilient.get();
        GameHarness::Options options;
        options.store = resilient;
        options.prepareStore = [](engine::KeyValueStore& store) { store.SetInt(GamePrefs::LEVEL, 2); };
        options.installProject = [this](engine::DiContainer& project) {
            project.BindInstance<engine::ResilientStore>(*resilient_);
        };
        return options;
    }

    int Count(GameHarness& game, LogLevel level, const std::string& text) const {
        int count = 0;
        for (const auto& line : game.Log().Lines())
            if (line.level == level && line.text.find(text) != std::string::npos) ++count;
        return count;
    }

    SaveNotice& Notice(GameHarness& game) {
        auto* notice = game.Scene().FindComponent<SaveNotice>();
        EXPECT_NE(notice, nullptr);
        return *notice;
    }

    std::shared_ptr<RefusingStore> disk_ = std::make_shared<RefusingStore>();
    engine::ResilientStore* resilient_ = nullptr;
};

TEST_F(SaveNoticeTest, ALevelWonOnADiskThatRefusesIsKeptShownOnceAndSavedWhenTheDiskTakesItAgain) {
    GameHarness game(Options());
    game.Advance(1.0f);
    EXPECT_FALSE(Notice(game).Showing());
    const std::int32_t playedBefore = disk_->inner.GetInt(GamePrefs::GAMES_PLAYED, 0);

    disk_->refuse = true;
    game.Solve();
    // The game goes on as if nothing happened: the level is won and the next one starts.
    ASSERT_EQ(game.levelFinishes.size(), 1u);
    game.Advance(3.0f);  // the victory popup offers the way on once the stars have flown
    ASSERT_TRUE(game.Press("Canvas/Popups/VictoryPopup/SecondNextLevel"));
    game.Advance(1.0f);
    ASSERT_EQ(game.levelStarts.size(), 2u);
    EXPECT_EQ(game.levelStarts[1].level, 3);
    EXPECT_TRUE(Notice(game).Showing());
    auto* text = game.Scene().Find("Canvas/SaveNotice/Strip/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Label>()->text, "Progress can't be saved right now");
    // Reads answer what the game wrote; the disk still holds the old values.
    EXPECT_EQ(game.Store().GetInt(GamePrefs::LEVEL, 0), 3);
    EXPECT_EQ(game.Store().GetInt(GamePrefs::GAMES_PLAYED, 0), playedBefore + 1);
    EXPECT_EQ(disk_->inner.GetInt(GamePrefs::LEVEL, 0), 2);
    EXPECT_EQ(disk_->inner.GetInt(GamePrefs::GAMES_PLAYED, 0), playedBefore);
    // The new level plays on the same refusing disk.
    game.Solve();
    EXPECT_EQ(game.levelFinishes.size(), 2u);

    // Minutes of refusals, with the player still at it, tell the log nothing new.
    game.Advance(60.0f, 0.25f);
    EXPECT_TRUE(Notice(game).Showing());
    EXPECT_EQ(Count(game, LogLevel::Warning, "Progress can't be saved right now"), 1);

    disk_->refuse = false;
    game.Advance(engine::ResilientStore::kRetrySeconds + SaveNotice::kFadeSeconds + 0.1f);
    EXPECT_FALSE(Notice(game).Showing());
    EXPECT_EQ(Count(game, LogLevel::Info, "Saving works again"), 1);
    for (const std::string& key : disk_->inner.Keys())
        EXPECT_EQ(disk_->inner.GetInt(key, -1), game.Store().GetInt(key, -2)) << key;
    // Level 3 was won too, and a win is stored as it comes: the disk holds the next level.
    EXPECT_EQ(disk_->inner.GetInt(GamePrefs::LEVEL, 0), 4);
    EXPECT_EQ(disk_->inner.GetInt(GamePrefs::GAMES_PLAYED, 0), playedBefore + 1);
    EXPECT_EQ(resilient_->Unsaved(), 0u);
}

// The host found the save damaged at start: the strip tells the player once what came of it, for a
// few seconds of the first level, and leaves the refusal notice as it was.
TEST_F(SaveNoticeTest, ASaveFoundDamagedAtStartIsToldOnceForAFewSeconds) {
    struct Case {
        engine::StoreOpening opening;
        const char* text;
    } cases[] = {
        {engine::StoreOpening::RestoredFromCopy, "Save damaged: last copy restored"},
        {engine::StoreOpening::StartedFresh, "Save damaged: starting afresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto options = Options();
        resilient_->SetOpening(c.opening);
        GameHarness game(options);
        game.Advance(1.0f);
        ASSERT_TRUE(Notice(game).Showing());
        auto* text = game.Scene().Find("Canvas/SaveNotice/Strip/Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<engine::Label>()->text, c.text);
        game.Advance(SaveNotice::kOpeningSeconds + SaveNotice::kFadeSeconds);
        EXPECT_FALSE(Notice(game).Showing());
        // Told once: the opening is taken, and a refusal later reads as a refusal.
        EXPECT_EQ(resilient_->TakeOpening(), engine::StoreOpening::Whole);
        disk_->refuse = true;
        game.Store().SetInt("probe", 1);
        game.Advance(0.5f);
        EXPECT_TRUE(Notice(game).Showing());
        EXPECT_EQ(text->GetComponent<engine::Label>()->text, "Progress can't be saved right now");
        disk_->refuse = false;
    }
    // A save opened whole shows nothing.
    GameHarness whole(Options());
    whole.Advance(1.0f);
    EXPECT_FALSE(Notice(whole).Showing());
}

TEST_F(SaveNoticeTest, TheStripTakesNoTapsAndStaysHiddenWithoutAResilientStore) {
    {
        GameHarness game(Options());
        disk_->refuse = true;
        game.Store().SetInt("probe", 1);
        game.Advance(1.0f);
        ASSERT_TRUE(Notice(game).Showing());
        // No point of the screen, the strip's included, hits the notice: taps reach what is behind.
        const engine::Node* notice = game.Scene().Find("Canvas/SaveNotice");
        const engine::Vec2 screen = game.Engine().ScreenSize();
        for (int i = 0; i <= 40; ++i) {
            for (int j = 0; j <= 80; ++j) {
                const engine::Vec2 pixel{screen.x * static_cast<float>(i) / 40.0f,
                                         screen.y * static_cast<float>(j) / 80.0f};
                for (const engine::Node* n = game.Engine().Input().Raycast(pixel).node.Get(); n != nullptr;
                     n = n->Parent())
                    ASSERT_NE(n, notice) << pixel.x << "," << pixel.y;
            }
        }
    }
    GameHarness plain;
    plain.Advance(1.0f);
    EXPECT_FALSE(Notice(plain).Showing());
}

}  // namespace
}  // namespace unstack::testing
