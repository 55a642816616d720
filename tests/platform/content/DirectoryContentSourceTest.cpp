/*
 * Checks that a content source reads files below its root and refuses the rest: paths that climb
 * out, links that lead out, folders, missing files and files over a size limit. Each test builds a
 * small tree in the temporary folder, with real files beside the content root, so that a refusal
 * can't be mistaken for a missing file. ReadText gives the text or nothing, while ReadBounded
 * takes a limit and also says why it refused.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/content/DirectoryContentSource.h"

namespace {

TEST(DirectoryContentSource, ReadsFilesInsideItsFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("unstack-content-" + std::to_string(::getpid()));
    fs::create_directories(base / "content" / "levels");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // source reads it.
    std::ofstream(base / "content" / "levels" / "a.json") << "{\"voxels\":[]}";
    std::ofstream(base / "outside.txt") << "secret";
    unstack::platform::DirectoryContentSource source(base / "content");
    EXPECT_EQ(source.ReadText("levels/a.json"), "{\"voxels\":[]}");
    EXPECT_FALSE(source.ReadText("../outside.txt"));
    EXPECT_FALSE(source.ReadText("levels"));  // a folder is not a file
    EXPECT_FALSE(source.ReadText("levels/missing.json"));
    fs::remove_all(base);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// A fresh folder with content/ inside it and a file beside content/, removed at the end.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() / ("unstack-links-" + std::to_string(::getpid()));
        // Clears what a stopped earlier process with the same id may have left; create_symlink
        // would fail on a name already present.
        fs::remove_all(base_);
        fs::create_directories(base_ / "content" / "levels");
        fs::create_directories(base_ / "elsewhere");
        std::ofstream(base_ / "content" / "levels" / "a.json") << "inside";
        std::ofstream(base_ / "elsewhere" / "secret.json") << "secret";
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_;
};

TEST_F(ContentFolder, SymbolicLinksThatLeadOutsideAreRefused) {
    fs::create_symlink(base_ / "elsewhere" / "secret.json", base_ / "content" / "levels" / "file_out.json");
    fs::create_symlink(base_ / "elsewhere", base_ / "content" / "folder_out");
    // A relative target is resolved from the folder holding the link: two steps up from
    // content/levels is the base folder, so this too reaches elsewhere/secret.json.
    fs::create_symlink("../../elsewhere/secret.json", base_ / "content" / "levels" / "relative_out.json");
    fs::create_symlink("a.json", base_ / "content" / "levels" / "alias.json");
    unstack::platform::DirectoryContentSource source(base_ / "content");

    for (const char* path : {"levels/file_out.json", "folder_out/secret.json", "levels/relative_out.json"}) {
        SCOPED_TRACE(path);
        // The limit is far above the six bytes of the target, so size can't be the reason for the
        // refusal.
        const auto read = source.ReadBounded(path, 1024);
        EXPECT_FALSE(read.text);
        EXPECT_EQ(read.fault, "the file lies outside the content folder");
        EXPECT_FALSE(source.ReadText(path));
    }
    // A link that stays inside is an ordinary file.
    EXPECT_EQ(source.ReadText("levels/alias.json"), "inside");
}

TEST_F(ContentFolder, TheSizeIsCheckedBeforeTheFileIsRead) {
    // Sparse: 200 MB on paper, nothing on disk; reading it whole would take the memory.
    fs::resize_file(fs::path(base_ / "content" / "levels" / "a.json"), 200u << 20);
    unstack::platform::DirectoryContentSource source(base_ / "content");
    // 16u << 20 is 16,777,216 bytes and the file is 200u << 20, or 209,715,200; the message must
    // name both numbers.
    const auto read = source.ReadBounded("levels/a.json", 16u << 20);
    EXPECT_FALSE(read.text);
    EXPECT_EQ(read.fault, "the file is 209715200 bytes, more than the 16777216 this kind of file may hold");
    EXPECT_FALSE(source.ReadText("levels/a.json"));  // past the limit of every file

    std::ofstream(base_ / "content" / "small.json") << "12345";
    // The limit is inclusive: five bytes pass a limit of 5 and fail a limit of 4.
    EXPECT_EQ(source.ReadBounded("small.json", 5).text, "12345");
    EXPECT_FALSE(source.ReadBounded("small.json", 4).text);
}

}  // namespace
