// A store file found damaged at start: the last good copy takes its place, and only when that is
// damaged too does a fresh store start. Links at the store's names are never followed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "platform/storage/SqliteStore.h"
#include "platform/storage/StoreCopy.h"

namespace unstack::platform {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::StoreOpening;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lines holding `part`, at `level`.
int Mentions(const LogCapture& log, const std::string& part, LogLevel level = LogLevel::Warning) {
    int count = 0;
    for (const auto& line : log.Lines())
        count += line.level == level && line.text.find(part) != std::string::npos;
    return count;
}

// Damage as a crash, a full disk or a stray program leaves it, over the whole file.
struct Damage {
    const char* name;
    std::string (*make)(const std::string& bytes);
};

const Damage kDamages[] = {
    {"truncated", [](const std::string& b) { return b.substr(0, b.size() / 3); }},
    {"zeroed", [](const std::string& b) { return std::string(b.size(), '\0'); }},
    {"random",
     [](const std::string& b) {
         std::string out(b.size(), '\0');
         for (std::size_t i = 0; i < out.size(); ++i)
             out[i] = static_cast<char>((i * 2654435761u >> 13) & 0xff);
         return out;
     }},
    {"empty", [](const std::string&) { return std::string(); }},
};

class StoreRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("unstack-recovery-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        copy_ = StoreCopy::FileFor(file_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A player at level 12 with 300 coins when the copy was made, who then spent 20.
    void PlayWithACopy() {
        auto store = SqliteStore::Open(file_).store;
        ASSERT_TRUE(store);
        store->SetInt("bubble.level", 12);
        store->SetInt("coins", 300);
        store->KeepCopy();
        ASSERT_TRUE(store->WaitForCopy());
        store->SetInt("coins", 280);
    }

    fs::path dir_;
    fs::path file_;
    fs::path copy_;
};

TEST_F(StoreRecoveryTest, ADamagedStoreIsSetAsideAndItsLastGoodCopyTakesItsPlace) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        PlayWithACopy();
        ASSERT_TRUE(fs::is_regular_file(copy_));
        const std::string damaged = damage.make(ReadBytes(file_));
        WriteBytes(file_, damaged);

        LogCapture log;
        auto result = SqliteStore::Open(file_);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.opening, StoreOpening::RestoredFromCopy);
        // The progress as the copy had it: the level kept, the spending after it gone.
        EXPECT_EQ(result.store->GetInt("bubble.level"), 12);
        EXPECT_EQ(result.store->GetInt("coins"), 300);
        EXPECT_EQ(result.setAside, dir_ / "prefs.db.corrupt-1");
        EXPECT_TRUE(ReadBytes(result.setAside) == damaged);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr("moved it to \"" + result.setAside.string() + "\""));
        EXPECT_THAT(log.Lines()[0].text, HasSubstr("recovered the progress from its last good copy"));
        // The restored store is a store like any other: it writes and lasts.
        result.store->SetInt("coins", 290);
        result.store.reset();
        auto reopened = SqliteStore::Open(file_);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened.opening, StoreOpening::Whole);
        EXPECT_EQ(reopened.store->GetInt("coins"), 290);
    }
}

// A start killed between setting the damaged file aside and putting the copy in its place leaves
// no file at all: the copy beside it is still the progress.
TEST_F(StoreRecoveryTest, AStoreGoneFromBesideItsCopyIsRecoveredFromTheCopy) {
    PlayWithACopy();
    fs::remove(file_);
    LogCapture log;
    auto result = SqliteStore::Open(file_);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.opening, StoreOpening::RestoredFromCopy);
    EXPECT_EQ(result.store->GetInt("bubble.level"), 12);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Store file \"" + file_.string() +
                                       "\" is missing; recovered the progress from its last good copy \"" +
                                       copy_.string() + "\"");
}

TEST_F(StoreRecoveryTest, OnlyWhenTheCopyIsDamagedTooDoesAFreshStoreStartAndTheLogSaysTheProgressIsLost) {
    PlayWithACopy();
    WriteBytes(file_, std::string(4096, '\0'));
    WriteBytes(copy_, "not a database at all");

    LogCapture log;
    auto result = SqliteStore::Open(file_);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.opening, StoreOpening::StartedFresh);
    EXPECT_FALSE(result.store->HasKey("bubble.level"));
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.last-good.corrupt-1"), "not a database at all");
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_THAT(line, HasSubstr("prefs.db.corrupt-1"));
    EXPECT_THAT(line, HasSubstr("its last good copy \"" + copy_.string() + "\" is not usable either"));
    EXPECT_THAT(line, HasSubstr("started a fresh store: the progress is lost"));

    // Without any copy the same is said, with the reason.
    result.store.reset();
    WriteBytes(file_, "garbage garbage garbage");
    log.Clear();
    auto again = SqliteStore::Open(file_);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.opening, StoreOpening::StartedFresh);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("there is no last good copy to recover from"));
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("the progress is lost"));
}

TEST_F(StoreRecoveryTest, AnEmptyFileWithoutACopyIsAFirstStartNotALoss) {
    // A kill between making the file and its table, on the very first start: nothing was stored.
    WriteBytes(file_, "");
    LogCapture log;
    auto result = SqliteStore::Open(file_);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.opening, StoreOpening::Whole);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(result.setAside.empty());
}

TEST_F(StoreRecoveryTest, ACopyOfADamagedStoreNeverReplacesTheLastGoodOne) {
    PlayWithACopy();
    const std::string good = ReadBytes(copy_);
    // The game's file damaged under it while it runs.
    fs::path other = dir_ / "elsewhere.db";
    WriteBytes(other, std::string(8192, '\x5a'));
    std::string error;
    EXPECT_FALSE(StoreCopy::Take(other, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(StoreCopy::FileFor(other)));
    // And a copy over an existing one is whole or not made: the old one stands until the new
    // one has proved itself.
    EXPECT_TRUE(ReadBytes(copy_) == good);
    std::string reason;
    EXPECT_TRUE(StoreCopy::Check(copy_, reason)) << reason;
}

TEST_F(StoreRecoveryTest, LinksAtTheStoresNamesAreSetAsideAndWhatTheyPointAtIsLeftAlone) {
    const fs::path outside = dir_ / "outside";
    fs::create_directories(outside);
    const std::string secret = "root:x:0:0:root:/root:/bin/sh\n";
    for (const char* name : {"passwd", "wal", "copy"}) WriteBytes(outside / name, secret);
    fs::create_symlink(outside / "passwd", file_);
    fs::create_symlink(outside / "wal", dir_ / "prefs.db-wal");
    fs::create_symlink(outside / "copy", copy_);

    LogCapture log;
    {
        auto result = SqliteStore::Open(file_);
        ASSERT_TRUE(result) << result.error;
        result.store->SetInt("bubble.level", 3);
        result.store->KeepCopy();
        EXPECT_TRUE(result.store->WaitForCopy());
    }
    for (const char* name : {"passwd", "wal", "copy"}) EXPECT_EQ(ReadBytes(outside / name), secret) << name;
    for (const fs::path& link :
         {dir_ / "prefs.db.link-1", dir_ / "prefs.db-wal.link-1", dir_ / "prefs.db.last-good.link-1"}) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(Mentions(log, "Data file \"" + (dir_ / link.stem()).string() + "\" was a symbolic link"), 1)
            << link;
    }
    EXPECT_FALSE(fs::is_symlink(file_));
    EXPECT_FALSE(fs::is_symlink(copy_));
    EXPECT_EQ(Mentions(log, "was a symbolic link (to \"" + (outside / "passwd").string() + "\")"), 1);
    auto reopened = SqliteStore::Open(file_);
    EXPECT_EQ(reopened.store->GetInt("bubble.level"), 3);
}

}  // namespace
}  // namespace unstack::platform
