#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/ResilientStore.h"
#include "support/RefusingStore.h"

using namespace unstack;
using engine::LogCapture;
using engine::LogLevel;
using engine::ResilientStore;
using ::testing::HasSubstr;
using unstack::testing::RefusingStore;

namespace {

constexpr float kRetry = ResilientStore::kRetrySeconds;
constexpr float kWriteGap = ResilientStore::kWriteRetrySeconds;

class ResilientStoreTest : public ::testing::Test {
protected:
    // The lines of one level logged so far.
    std::vector<std::string> Lines(LogLevel level) const {
        std::vector<std::string> lines;
        for (const auto& line : log_.Lines())
            if (line.level == level) lines.push_back(line.text);
        return lines;
    }

    RefusingStore disk_;
    LogCapture log_;
    std::unique_ptr<ResilientStore> store_ = std::make_unique<ResilientStore>(disk_);
};

TEST_F(ResilientStoreTest, WritesGoStraightThroughWhileTheStoreTakesThem) {
    store_->SetInt("coins", 5);
    store_->DeleteKey("missing");
    EXPECT_TRUE(store_->TrySetInt("level", 2));
    EXPECT_EQ(disk_.inner.GetInt("coins", 0), 5);
    EXPECT_EQ(disk_.inner.GetInt("level", 0), 2);
    EXPECT_TRUE(store_->Saving());
    EXPECT_EQ(store_->Unsaved(), 0u);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ResilientStoreTest, RefusedWritesAreKeptReadBackAndWrittenWhenTheStoreTakesThemAgain) {
    store_->SetInt("coins", 5);
    store_->SetInt("hints", 1);
    disk_.refuse = true;

    EXPECT_FALSE(store_->TrySetInt("coins", 6));
    store_->SetInt("coins", 7);
    store_->SetInt("level", 3);
    store_->DeleteKey("hints");
    store_->Advance(kRetry * 0.5f);  // not due yet
    EXPECT_FALSE(store_->Saving());
    EXPECT_EQ(store_->Unsaved(), 3u);
    // The game reads what it last wrote; the disk still holds what it held.
    EXPECT_EQ(store_->GetInt("coins", 0), 7);
    EXPECT_EQ(store_->GetInt("level", 0), 3);
    EXPECT_FALSE(store_->HasKey("hints"));
    EXPECT_EQ(store_->GetInt("hints", -1), -1);
    EXPECT_EQ(disk_.inner.GetInt("coins", 0), 5);
    EXPECT_TRUE(disk_.inner.HasKey("hints"));
    ASSERT_EQ(Lines(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(Lines(LogLevel::Warning)[0], HasSubstr("Progress can't be saved right now"));
    EXPECT_THAT(Lines(LogLevel::Warning)[0], HasSubstr("no space left on the test's disk"));

    // Still refused when the retry comes round: kept, and nothing more logged.
    store_->Advance(kRetry);
    EXPECT_FALSE(store_->Saving());
    EXPECT_EQ(log_.Lines().size(), 1u);

    disk_.refuse = false;
    store_->Advance(kRetry);
    EXPECT_TRUE(store_->Saving());
    EXPECT_EQ(store_->Unsaved(), 0u);
    EXPECT_EQ(disk_.inner.GetInt("coins", 0), 7);
    EXPECT_EQ(disk_.inner.GetInt("level", 0), 3);
    EXPECT_FALSE(disk_.inner.HasKey("hints"));
    ASSERT_EQ(Lines(LogLevel::Info).size(), 1u);
    EXPECT_THAT(Lines(LogLevel::Info)[0], HasSubstr("Saving works again"));
    EXPECT_EQ(Lines(LogLevel::Warning).size(), 1u);

    // A second streak is told again, once.
    disk_.refuse = true;
    store_->SetInt("coins", 8);
    store_->SetInt("coins", 9);
    EXPECT_EQ(Lines(LogLevel::Warning).size(), 2u);
}

TEST_F(ResilientStoreTest, ALaterWriteRetriesOnceItsGapHasPassedAndTheTimerWithoutWrites) {
    disk_.refuse = true;
    store_->SetInt("coins", 1);
    disk_.refuse = false;
    // Too soon after the refusal: the write is only kept.
    store_->SetInt("coins", 2);
    store_->Advance(kWriteGap * 0.5f);
    store_->SetInt("coins", 3);
    EXPECT_FALSE(store_->Saving());
    EXPECT_FALSE(disk_.inner.HasKey("coins"));
    store_->Advance(kWriteGap * 0.6f);  // the timer is not due yet either
    EXPECT_FALSE(store_->Saving());
    store_->SetInt("coins", 4);
    EXPECT_TRUE(store_->Saving());
    EXPECT_EQ(disk_.inner.GetInt("coins", 0), 4);

    // No write comes: the timer brings it in.
    disk_.refuse = true;
    store_->SetInt("coins", 5);
    disk_.refuse = false;
    store_->Advance(kRetry * 0.9f);
    EXPECT_FALSE(store_->Saving());
    store_->Advance(kRetry * 0.2f);
    EXPECT_TRUE(store_->Saving());
    EXPECT_EQ(disk_.inner.GetInt("coins", 0), 5);
}

TEST_F(ResilientStoreTest, AStoreThatKeepsRefusingIsAskedAtMostOncePerGap) {
    disk_.refuse = true;
    // Ten seconds of frames that each write two values; a sixteenth of a second adds up exactly.
    constexpr float kFrame = 1.0f / 16.0f;
    for (int frame = 0; frame < 160; ++frame) {
        store_->SetInt("timer", frame);
        store_->SetInt("coins", frame);
        store_->Advance(kFrame);
    }
    // The first refusal and one attempt at the start of each later gap; an attempt stops at the
    // first refused value.
    EXPECT_EQ(disk_.attempts, static_cast<int>(160 * kFrame / kWriteGap));
    EXPECT_EQ(store_->GetInt("timer", 0), 159);
}

TEST_F(ResilientStoreTest, AClearWhileRefusedIsReplayedBeforeTheWritesAfterIt) {
    store_->SetInt("old", 1);
    store_->SetInt("kept", 1);
    disk_.refuse = true;
    store_->SetInt("dropped", 2);
    store_->DeleteAll();
    store_->SetInt("kept", 5);
    EXPECT_FALSE(store_->HasKey("old"));
    EXPECT_FALSE(store_->HasKey("dropped"));
    EXPECT_EQ(store_->GetInt("kept", 0), 5);
    EXPECT_EQ(store_->Unsaved(), 2u);

    disk_.refuse = false;
    store_->Advance(kRetry);
    EXPECT_TRUE(store_->Saving());
    EXPECT_THAT(disk_.inner.Keys(), ::testing::ElementsAre("kept"));
    EXPECT_EQ(disk_.inner.GetInt("kept", 0), 5);
}

TEST_F(ResilientStoreTest, ARetryCutShortKeepsWhatItCouldNotWrite) {
    disk_.refuse = true;
    store_->SetInt("a", 1);
    store_->SetInt("b", 2);
    store_->SetInt("c", 3);
    disk_.refuse = false;
    disk_.acceptsLeft = 1;  // the disk fills again after one write
    store_->Advance(kRetry);
    EXPECT_FALSE(store_->Saving());
    EXPECT_EQ(store_->Unsaved(), 2u);
    EXPECT_EQ(disk_.inner.Size(), 1u);
    EXPECT_EQ(store_->GetInt("b", 0), 2);
    EXPECT_EQ(store_->GetInt("c", 0), 3);
    EXPECT_EQ(Lines(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Lines(LogLevel::Info).empty());

    disk_.acceptsLeft = -1;
    store_->Advance(kRetry);
    EXPECT_TRUE(store_->Saving());
    EXPECT_THAT(disk_.inner.Keys(), ::testing::ElementsAre("a", "b", "c"));
}

TEST_F(ResilientStoreTest, ClosingTriesOnceMoreAndTellsWhatIsLost) {
    disk_.refuse = true;
    store_->SetInt("a", 1);
    store_.reset();
    ASSERT_EQ(Lines(LogLevel::Error).size(), 1u);
    EXPECT_THAT(Lines(LogLevel::Error)[0], HasSubstr("1 values"));

    store_ = std::make_unique<ResilientStore>(disk_);
    store_->SetInt("b", 2);
    disk_.refuse = false;
    store_.reset();  // the disk takes it on the way out
    EXPECT_EQ(disk_.inner.GetInt("b", 0), 2);
    EXPECT_EQ(Lines(LogLevel::Error).size(), 1u);
}

}  // namespace
