#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "platform/content/DirectoryContentSource.h"

namespace {

TEST(DirectoryContentSource, ReadsFilesInsideItsFolderOnly) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("unstack-content-" + std::to_string(::getpid()));
    fs::create_directories(base / "content" / "levels");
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
