/*
 * Checks which of three inputs decides the data folder: an explicit folder is taken as it stands,
 * an absolute XDG path gets "unstack" appended, and failing both, the home folder gets
 * ".local/share/unstack".
 */
#include <gtest/gtest.h>

#include "platform/storage/DataDirectory.h"

using unstack::platform::DataDirectory;
namespace fs = std::filesystem;

namespace {

struct Case {
    const char* explicitDir;
    const char* xdg;
    const char* home;
    const char* expected;
};

class DataDirectoryResolve : public ::testing::TestWithParam<Case> {};

TEST_P(DataDirectoryResolve, FollowsOverrideThenXdgThenHome) {
    const Case c = GetParam();
    EXPECT_EQ(DataDirectory::Resolve(c.explicitDir, c.xdg, c.home), fs::path(c.expected));
}

// A null and an empty XDG value both count as unset and fall through to the home folder. The last
// row has no input left to use and expects an empty path, not an error.
INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryResolve,
                         ::testing::Values(Case{"/tmp/mine", "/x/data", "/home/p", "/tmp/mine"},
                                           Case{"", "/x/data", "/home/p", "/x/data/unstack"},
                                           Case{"", nullptr, "/home/p", "/home/p/.local/share/unstack"},
                                           Case{"", "", "/home/p", "/home/p/.local/share/unstack"},
                                           // A relative XDG_DATA_HOME is invalid and ignored.
                                           Case{"", "relative/data", "/home/p",
                                                "/home/p/.local/share/unstack"},
                                           Case{"", nullptr, nullptr, ""}));

TEST(DataDirectory, StoreFileLivesInTheDirectory) {
    EXPECT_EQ(DataDirectory::StoreFile("/d"), fs::path("/d/prefs.db"));
}

}  // namespace
