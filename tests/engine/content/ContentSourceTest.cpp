/*
 * Pins which content paths count as plain relative ones, and checks that an in-memory source
 * applies the same rule when it is read, not just when the rule is asked directly.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentSource.h"

using namespace unstack::engine;

namespace {

TEST(ContentSource, OnlyPlainRelativePathsAreSafe) {
    struct Case {
        const char* path;
        bool safe;
    };
    for (const Case c :
         {Case{"config.json", true}, Case{"levels/a.json", true}, Case{"", false}, Case{"/etc/passwd", false},
          Case{"../secret", false}, Case{"levels/../../x", false}, Case{"levels//a.json", false},
          Case{"levels/", false}, Case{"./a", false}, Case{"levels\\a.json", false}}) {
        EXPECT_EQ(ContentSource::IsSafePath(c.path), c.safe) << c.path;
    }
}

TEST(ContentSource, MemorySourceAnswersItsFilesAndRefusesUnsafePaths) {
    MemoryContentSource source;
    source.Add("levels/a.json", "{}");
    EXPECT_EQ(source.ReadText("levels/a.json"), "{}");
    EXPECT_FALSE(source.ReadText("levels/b.json"));
    // Collapsed, this path would name the file added above, yet the read still yields nothing.
    EXPECT_FALSE(source.ReadText("levels/../levels/a.json"));
}

}  // namespace
