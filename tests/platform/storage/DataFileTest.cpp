#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "platform/analytics/JsonLinesFile.h"

namespace unstack::platform {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("unstack-datafile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "passwd") << kTheirs;
    }
    void TearDown() override { fs::remove_all(dir_); }

    static constexpr const char* kTheirs = "root:x:0:0:root:/root:/bin/sh\n";
    fs::path dir_;
};

// The delivery file of the analytics, appended to with the player's rights: a link in its place
// must not carry the game's events into the file it points at, dangling or not.
TEST_F(DataFileTest, AnAppendThroughALinkGoesToTheGamesOwnFileAndTheLinkIsSetAside) {
    const fs::path file = dir_ / "analytics.jsonl";
    for (const fs::path& target : {dir_ / "passwd", dir_ / "nowhere"}) {
        SCOPED_TRACE(target.string());
        fs::remove(file);
        fs::create_symlink(target, file);
        engine::LogCapture log;
        std::string error;
        JsonLinesFile lines(file);
        ASSERT_TRUE(lines.Repair(error)) << error;
        ASSERT_TRUE(lines.Append({R"({"id":"s-1","name":"level_start"})"}, error)) << error;
        EXPECT_EQ(ReadBytes(dir_ / "passwd"), kTheirs);
        EXPECT_FALSE(fs::exists(dir_ / "nowhere"));
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(ReadBytes(file), "{\"id\":\"s-1\",\"name\":\"level_start\"}\n");
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_THAT(log.Lines()[0].text,
                    HasSubstr("Data file \"" + file.string() + "\" was a symbolic link (to \"" +
                              target.string() + "\"); moved the link to"));
    }
    // Each link kept for a look, under its own name.
    EXPECT_TRUE(fs::is_symlink(dir_ / "analytics.jsonl.link-1"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "analytics.jsonl.link-2"));
}

// A saved session goes to a folder of its own in the data folder: a link in place of the folder or
// the file leads nowhere, and a picture asked for there is the same.
TEST_F(DataFileTest, AFolderAndAFileMadeInTheDataFolderAreNeverLinksFollowed) {
    const fs::path elsewhere = dir_ / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_symlink(elsewhere, dir_ / "sessions");
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(DataFile::MakeFolder(dir_ / "sessions", error)) << error;
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir_ / "sessions")));
    EXPECT_TRUE(fs::is_symlink(dir_ / "sessions.link-1"));

    const fs::path session = dir_ / "sessions" / "session-1.replay";
    fs::create_symlink(dir_ / "passwd", session);
    ASSERT_TRUE(DataFile::Write(session, "tap 1,1,0\n", error)) << error;
    EXPECT_EQ(ReadBytes(session), "tap 1,1,0\n");
    EXPECT_EQ(ReadBytes(dir_ / "passwd"), kTheirs);
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(DataFileTest, APlainFileOrNoneIsOpenedAsAskedAndSaysNothing) {
    engine::LogCapture log;
    const fs::path file = dir_ / "notifications.json";
    const int created = DataFile::Open(file, O_WRONLY | O_CREAT | O_EXCL);
    ASSERT_GE(created, 0);
    ASSERT_EQ(::write(created, "{}", 2), 2);
    ::close(created);
    const int again = DataFile::Open(file, O_RDONLY);
    ASSERT_GE(again, 0);
    ::close(again);
    EXPECT_TRUE(DataFile::SetAsideLink(file));
    EXPECT_TRUE(DataFile::SetAsideLink(dir_ / "missing"));
    EXPECT_EQ(ReadBytes(file), "{}");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace unstack::platform
