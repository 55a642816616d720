/*
 * Reads sounds.json from an in-memory source and checks which entries the sound table keeps and
 * which warnings it gives. A file that cannot be read or parsed gives an empty table and one
 * warning, whereas a faulty entry is dropped alone and the rest are kept. A volume out of range is
 * milder still: the entry stays, with its volume clamped.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentSource.h"
#include "game/services/SoundTable.h"

namespace unstack {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct TableCase {
    const char* what;
    // Without a value no file is added at all, which is a different case from an empty file.
    std::optional<std::string> file;
    std::vector<std::string> names;   // the entries kept, in order
    std::vector<std::string> faults;  // a piece of each warning, in order
};

// Each case becomes a test of its own, so one failure does not hide the others.
class SoundTableRead : public ::testing::TestWithParam<TableCase> {};

TEST_P(SoundTableRead, KeepsTheGoodEntriesAndNamesEachFault) {
    const TableCase& c = GetParam();
    engine::MemoryContentSource content;
    if (c.file) content.Add("sounds.json", *c.file);
    std::vector<std::string> warnings;
    const SoundTable table = SoundTable::Read(content, warnings);

    std::vector<std::string> names;
    for (const auto& entry : table.Sounds) names.push_back(entry.Name);
    EXPECT_EQ(names, c.names);
    // Stops here on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(warnings.size(), c.faults.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_THAT(warnings[i], HasSubstr("sounds.json"));
        EXPECT_THAT(warnings[i], HasSubstr(c.faults[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundTableRead,
    ::testing::Values(TableCase{"good",
                                R"({"Sounds": [{"Name": "click", "Clip": "click", "Volume": 0.8},
                                         {"Name": "click", "Clip": "bg", "Volume": 0}]})",
                                {"click", "click"},
                                {}},
                      TableCase{"missing", std::nullopt, {}, {"missing"}},
                      TableCase{"not JSON",
                                "{\"Sounds\": [",
                                {},
                                {"not valid JSON: syntax error at line 1, column 13 (byte 12)"}},
                      TableCase{"number past a double",
                                "{\"Sounds\": [\n{\"Name\": \"a\", \"Clip\": \"c\", \"Volume\": 1e400}]}",
                                {},
                                {"the number \"1e400\" is too large at line 2, column 38 (byte 50)"}},
                      TableCase{"volume past a float",
                                R"({"Sounds": [{"Name": "a", "Clip": "c", "Volume": 1e300}]})",
                                {"a"},
                                {"sound 0 (a): Volume 1e+300 is outside 0 to 1; clamped"}},
                      TableCase{"escapes in a name",
                                "{\"Sounds\": [{\"Name\": \"a\\n\\u001b[2J\", \"Clip\": \"c\"}]}",
                                {},
                                {"sounds.json: sound 0 (a\\n\\x1b[2J) needs a Volume"}},
                      TableCase{"no array", R"({"Sounds": {"Name": "click"}})", {}, {"\"Sounds\" array"}},
                      TableCase{"faulty entries",
                                R"({"Sounds": [3, {"Name": "", "Clip": "click", "Volume": 1},
                                 {"Name": "a", "Volume": 1}, {"Name": "b", "Clip": "b", "Volume": "loud"},
                                 {"Name": "c", "Clip": "c"}, {"Name": "d", "Clip": "d", "Volume": 1}]})",
                                {"d"},
                                {"sound 0 is not an object", "sound 1 needs a Name and a Clip",
                                 "sound 2 needs a Name", "sound 3 (b) needs a Volume",
                                 "sound 4 (c) needs a Volume"}}),
    [](const auto& testCase) {
        // GoogleTest allows only letters, digits and underscores in these names, so "not JSON"
        // becomes "not_JSON". The texts must therefore hold nothing else but spaces, and must
        // differ from each other.
        std::string name = testCase.param.what;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST(SoundTableVolume, IsClampedIntoZeroToOneWithAWarning) {
    engine::MemoryContentSource content;
    content.Add("sounds.json", R"({"Sounds": [{"Name": "loud", "Clip": "x", "Volume": 1.5},
                                              {"Name": "neg", "Clip": "x", "Volume": -0.25},
                                              {"Name": "ok", "Clip": "x", "Volume": 0.25}]})");
    std::vector<std::string> warnings;
    const SoundTable table = SoundTable::Read(content, warnings);
    ASSERT_EQ(table.Sounds.size(), 3u);
    // Each value goes to the nearer limit: 1.5 becomes 1, -0.25 becomes 0, and 0.25 is left as it
    // is.
    EXPECT_FLOAT_EQ(table.Sounds[0].Volume, 1.0f);
    EXPECT_FLOAT_EQ(table.Sounds[1].Volume, 0.0f);
    EXPECT_FLOAT_EQ(table.Sounds[2].Volume, 0.25f);
    // Exactly two warnings, so the value within range gives none.
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("sound 0 (loud): Volume 1.5 is outside 0 to 1; clamped"),
                                      HasSubstr("sound 1 (neg): Volume -0.25 is outside 0 to 1; clamped")));
}

}  // namespace
}  // namespace unstack
