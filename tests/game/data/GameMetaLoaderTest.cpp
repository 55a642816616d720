/*
 * Checks that loading config.json turns its text, and the shape files it names, into a GameMeta,
 * and that each kind of bad content gives a precisely worded error. The tests start from one valid
 * configuration in an in-memory content source, change it, and pass it through LoadJson to the
 * loader. The result carries a list of errors and, when it is usable, the loaded data. A table of
 * faults drives one parameterised test, so a new fault is a new row rather than a new test. The
 * last two tests go further: one plays a repaired level through GameDataModel, the other loads the
 * shipped content from disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/content/ContentSource.h"
#include "engine/core/Random.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/MemoryStore.h"
#include "game/core/LevelShapeReader.h"
#include "game/core/RandomLevel.h"
#include "game/core/SeededRandom.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMetaLoader.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"
#include "platform/content/DirectoryContentSource.h"
#include "tests/game/data/DataFixtures.h"

using namespace unstack;
using Json = nlohmann::json;
using testdata::LineShape;
using testdata::ValidConfig;
using ::testing::HasSubstr;

namespace {

// Joins the errors into one text for assertion output, one per line and the fatal ones tagged;
// without errors it is empty. The parentheses round the conditional matter: without them the
// message would join only the empty-string branch, and a fatal error would print its tag without
// its message.
std::string Messages(const GameMetaLoadResult& result) {
    std::string all;
    for (const auto& e : result.Errors) all += (e.Fatal ? "[fatal] " : "") + e.Message + "\n";
    return all;
}

// Writes `config` as config.json, unless a case has put a text of its own there.
GameMetaLoadResult LoadJson(engine::MemoryContentSource& content, const Json& config) {
    // A fault that needs malformed text cannot express it through `config`, so it adds config.json
    // itself before this call. The check keeps that text, and `config` then goes unused. For the
    // same reason a second call on one content source would load the first text again, so each
    // test makes its own source.
    if (!content.ReadText("config.json")) content.Add("config.json", config.dump());
    return GameMetaLoader::Load(content);
}

// Samples every list in the configuration, mostly at index 1, so that a loader which stops after
// the first record is caught. An empty error list is checked besides Usable(), because a result
// with non-fatal errors is usable too.
TEST(GameMetaLoader, AValidConfigurationLoadsEveryRecord) {
    engine::MemoryContentSource content;
    const GameMetaLoadResult result = LoadJson(content, ValidConfig(content));
    // An assertion rather than an expectation, since the next step dereferences Meta and a failure
    // has to end the test first. `meta` refers into `result`, which therefore has to stay alive as
    // long as it is used.
    ASSERT_TRUE(result.Usable()) << Messages(result);
    EXPECT_TRUE(result.Errors.empty()) << Messages(result);
    const GameMeta& meta = *result.Meta;

    ASSERT_EQ(meta.GameLevels.size(), 2u);
    EXPECT_EQ(meta.GameLevels[1]->Seconds, 70);
    EXPECT_EQ(meta.GameLevels[1]->LevelShape.name, "levels/b.json");
    // The record carries the content of the shape file, not just its path: levels/b.json holds a
    // line of four voxels in the valid configuration.
    EXPECT_EQ(meta.GameLevels[1]->LevelShape.text, LineShape(4));
    ASSERT_EQ(meta.InfinityLevelSettings.GameLevels.size(), 2u);
    EXPECT_EQ(meta.InfinityLevelSettings.GameLevels[0].LevelShape.name, "levels/p1.json");
    ASSERT_EQ(meta.LevelThemes.size(), 2u);
    EXPECT_EQ(meta.LevelThemes[1]->CubeMaterial.name, "cubes_green");
    EXPECT_EQ(meta.LevelThemes[1]->BgTexturePath.name, "bg_meadow");
    ASSERT_EQ(meta.StarsChests.size(), 2u);
    EXPECT_EQ(meta.StarsChests[1]->GetInstanceID(), 2);
    EXPECT_EQ(meta.StarsChests[1]->Stars, 45);
    const ChestSettings* level = meta.GetChestByType(ChestType::LEVEL_CHEST);
    ASSERT_NE(level, nullptr);
    // The extra parentheses round the expected value are needed. The preprocessor does not treat
    // braces as grouping, so the commas inside the list would otherwise split it into several
    // macro arguments. The same holds for the other braced values compared in these tests.
    EXPECT_EQ(level->ChestAwards, (std::vector<ChestAward>{{ChestAwardType::COINS, 50, {"icon"}}}));
    EXPECT_EQ(meta.GetChestByType(ChestType::STAR_CHEST)->FirstAward,
              (ChestAward{ChestAwardType::HINT, 2, {"icon"}}));
    ASSERT_EQ(meta.NotificationsTime.size(), 2u);
    EXPECT_EQ(*meta.NotificationsTime[1], (NotificationTimeSettings{3, 12, 30}));
    EXPECT_EQ(*meta.NotificationsText[1], (NotificationTextSettings{"c", "d"}));
}

// Relies on ValidConfig leaving these members out. A member that the fixture starts to set would
// be compared with its default here and fail, unless both happen to be equal.
TEST(GameMetaLoader, MembersLeftOutTakeTheirConstructionValues) {
    engine::MemoryContentSource content;
    const GameMetaLoadResult result = LoadJson(content, ValidConfig(content));
    ASSERT_TRUE(result.Usable()) << Messages(result);
    const GameMeta& meta = *result.Meta;
    // A default-constructed object supplies the expected values, so a default changed in GameMeta
    // needs no change here.
    const GameMeta fresh;
    EXPECT_EQ(meta.StartHintsValue, fresh.StartHintsValue);
    EXPECT_EQ(meta.StartShuffleValue, fresh.StartShuffleValue);
    EXPECT_EQ(meta.StartCoins, fresh.StartCoins);
    EXPECT_EQ(meta.CoinsByAds, fresh.CoinsByAds);
    EXPECT_EQ(meta.CountOfBuyingHints, fresh.CountOfBuyingHints);
    EXPECT_EQ(meta.CostOfBuyingHints, fresh.CostOfBuyingHints);
    EXPECT_EQ(meta.CostOfRevive, fresh.CostOfRevive);
    EXPECT_EQ(meta.CostOfTime, fresh.CostOfTime);
    EXPECT_EQ(meta.AddTimeSec, fresh.AddTimeSec);
    EXPECT_EQ(meta.InterstitialTimeOut, fresh.InterstitialTimeOut);
    EXPECT_EQ(meta.RewardedTimeOut, fresh.RewardedTimeOut);
    EXPECT_EQ(meta.StartInterstitialLevel, fresh.StartInterstitialLevel);
    EXPECT_EQ(meta.inGameInterstitialDelay, fresh.inGameInterstitialDelay);
    EXPECT_EQ(meta.inGameInterstitialSplashTime, fresh.inGameInterstitialSplashTime);
    EXPECT_EQ(meta.TimedLevels, fresh.TimedLevels);
    EXPECT_EQ(meta.InGameInterstitialEnabled, fresh.InGameInterstitialEnabled);
    // Inside records too: the level left out its Scale and ObjectsCount, the first time its Minutes.
    EXPECT_EQ(meta.GameLevels[0]->Scale, 1.0f);
    EXPECT_EQ(meta.GameLevels[0]->ObjectsCount, 0);
    EXPECT_EQ(meta.NotificationsTime[0]->Minutes, 0);
}

// Sets the top-level scalars to known values and reads them back through two parallel arrays,
// `names` for the JSON members and `read` for the fields. Both have to keep the same order and the
// same length as the two loops' bound of 13.
TEST(GameMetaLoader, EveryMemberIsReadUnderItsOwnName) {
    engine::MemoryContentSource content;
    Json config = ValidConfig(content);
    // Distinct values, so a member read into the wrong field shows.
    const char* const names[] = {"StartHintsValue",
                                 "StartShuffleValue",
                                 "StartCoins",
                                 "CoinsByAds",
                                 "CountOfBuyingHints",
                                 "CostOfBuyingHints",
                                 "CostOfRevive",
                                 "CostOfTime",
                                 "AddTimeSec",
                                 "InterstitialTimeOut",
                                 "RewardedTimeOut",
                                 "StartInterstitialLevel",
                                 "inGameInterstitialSplashTime"};
    // The values run from 11 to 23: StartCoins, at index 2, gets 13, and CostOfRevive, at index 6,
    // gets 17. A new scalar needs an entry in both arrays and a higher bound in both loops.
    for (int i = 0; i < 13; ++i) config[names[i]] = 11 + i;
    // 42.5, like the 0.75 used for Scale below, is exact in binary, so the float read back can be
    // compared with plain equality.
    config["inGameInterstitialDelay"] = 42.5;
    // The two flags get opposite values, so reading one in place of the other fails both checks.
    config["TimedLevels"] = false;
    config["InGameInterstitialEnabled"] = true;
    config["GameLevels"][0]["Scale"] = 0.75;
    config["GameLevels"][0]["ObjectsCount"] = 9;
    // The JSON library turns a braced list into an object only when each element is a pair that
    // starts with a string. The inner list with Name and Sprites is thus an object, the list round
    // it an array of one set, and {"apple", "pear"} an array of two names.
    config["GameLevels"][0]["CubesSets"] = {{{"Name", "fruit"}, {"Sprites", {"apple", "pear"}}}};
    // The numbers swap the types of the two fixture records: index 0 was the star chest and
    // becomes the level chest, index 1 the other way round. Both have to change together, as each
    // chest type needs a record and a second one for the same type is an error.
    config["ChestSettings"][0]["Type"] = 1;  // enumerations by number, too
    config["ChestSettings"][1]["Type"] = 0;
    config["ChestSettings"][1]["ChestAwards"][0]["Type"] = 0;

    const GameMetaLoadResult result = LoadJson(content, config);
    ASSERT_TRUE(result.Usable()) << Messages(result);
    EXPECT_TRUE(result.Errors.empty()) << Messages(result);
    const GameMeta& m = *result.Meta;
    // Same order as `names`, since position alone pairs a field with its member.
    const std::int32_t read[] = {m.StartHintsValue,
                                 m.StartShuffleValue,
                                 m.StartCoins,
                                 m.CoinsByAds,
                                 m.CountOfBuyingHints,
                                 m.CostOfBuyingHints,
                                 m.CostOfRevive,
                                 m.CostOfTime,
                                 m.AddTimeSec,
                                 m.InterstitialTimeOut,
                                 m.RewardedTimeOut,
                                 m.StartInterstitialLevel,
                                 m.inGameInterstitialSplashTime};
    // On a failure the member's name is printed, which the bare index would not tell.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(read[i], 11 + i) << names[i];
    EXPECT_EQ(m.inGameInterstitialDelay, 42.5f);
    EXPECT_FALSE(m.TimedLevels);
    EXPECT_TRUE(m.InGameInterstitialEnabled);
    EXPECT_EQ(m.GameLevels[0]->Scale, 0.75f);
    EXPECT_EQ(m.GameLevels[0]->ObjectsCount, 9);
    EXPECT_EQ(m.ChestSettings[0]->Type, ChestType::LEVEL_CHEST);
    EXPECT_EQ(m.ChestSettings[1]->Type, ChestType::STAR_CHEST);
    EXPECT_EQ(m.ChestSettings[1]->ChestAwards[0].Type, ChestAwardType::HINT);
    EXPECT_EQ(m.GameLevels[0]->CubesSets,
              (std::vector<CubeSpritesSet>{{"fruit", {engine::Sprite{"apple"}, engine::Sprite{"pear"}}}}));
}

// One content fault: what it does to a valid configuration, and the one error it must give.
struct Fault {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits, as GoogleTest requires of parameter names.
    const char* name;
    // Runs on a fresh valid configuration before it is written out. It may edit the JSON, add or
    // replace a file in the content, or supply the whole config.json text.
    std::function<void(Json&, engine::MemoryContentSource&)> apply;
    std::string message;  // the error, exactly, or its start when `prefixOnly`
    // Also decides what Usable() has to return: a fatal error leaves no usable result, any other
    // is repaired and loading succeeds.
    bool fatal;
    // Rows are filled by position, so a row that supplies a `check` has to spell this out as false
    // first.
    bool prefixOnly = false;
    // What the repair left in the configuration, when the case says more than its error.
    std::function<void(const GameMeta&)> check = {};
};

// A failing case names itself rather than dumping its bytes.
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// Holds no state of its own; it gives the parameterised test and its instantiation below a common
// name.
class GameMetaLoaderFault : public ::testing::TestWithParam<Fault> {};

// Runs once for each row of kFaults: build the valid configuration, apply the fault, load, then
// compare the single error with the row.
TEST_P(GameMetaLoaderFault, GivesOneErrorNamingTheFileAndTheMember) {
    const Fault& fault = GetParam();
    engine::MemoryContentSource content;
    Json config = ValidConfig(content);
    fault.apply(config, content);
    const GameMetaLoadResult result = LoadJson(content, config);

    // Exactly one error is part of the contract. A single mistake must not set off follow-up
    // errors, such as a missing chest record reported on top of a bad prize. Stopping here on a
    // mismatch also keeps Errors[0] from being read in an empty list.
    ASSERT_EQ(result.Errors.size(), 1u) << Messages(result);
    if (fault.prefixOnly) {
        EXPECT_THAT(result.Errors[0].Message, ::testing::StartsWith(fault.message));
    } else {
        EXPECT_EQ(result.Errors[0].Message, fault.message);
    }
    EXPECT_EQ(result.Errors[0].Fatal, fault.fatal);
    EXPECT_EQ(result.Usable(), !fault.fatal);
    // The repair can be inspected only when there is a result, as the call dereferences Meta. A
    // row that turns out fatal against its expectation has already failed on the line above, so
    // skipping the check hides nothing.
    if (fault.check && result.Usable()) fault.check(*result.Meta);
}

// The two ways a broken shape is repaired: the authored level keeps its number and plays a pool
// draw, the pool entry is left out.
void AuthoredLevel1Unplayable(const GameMeta& meta) {
    // The broken entry stays in the list and is only marked in the set, by its index from zero:
    // index 1 is the second level. Removing it would shift the number of every later level.
    EXPECT_EQ(meta.GameLevels.size(), 2u);
    EXPECT_EQ(meta.UnplayableGameLevels, (std::set<std::size_t>{1}));
}
void PoolEntry1LeftOut(const GameMeta& meta) {
    // The assertion leaves only this helper, not the test that called it, which is enough to guard
    // the access to entry 0. What remains has to be p1, which shows that the broken entry was
    // dropped and not its neighbour.
    ASSERT_EQ(meta.InfinityLevelSettings.GameLevels.size(), 1u);
    EXPECT_EQ(meta.InfinityLevelSettings.GameLevels[0].LevelShape.name, "levels/p1.json");
    EXPECT_TRUE(meta.UnplayableGameLevels.empty());
}
// The second level keeping its 70 seconds shows that the fallback reaches only the level at fault.
void Level0PlaysTheFallbackTime(const GameMeta& meta) {
    EXPECT_EQ(meta.GameLevels[0]->Seconds, GameMetaLoader::kFallbackLevelSeconds);
    EXPECT_EQ(meta.GameLevels[1]->Seconds, 70);
}

const Fault kFaults[] = {
    // The configuration as a whole.
    {"NotJson", [](Json&, engine::MemoryContentSource& c) { c.Add("config.json", "{\"StartCoins\": 1,"); },
     "config.json: not valid JSON", true, true},
    {"NotAnObject",
     [](Json& j, engine::MemoryContentSource&) {
         // Replaces the whole document, so the valid members are gone and only the type of the
         // root is left to report.
         j = Json::array({1, 2});
     },
     "config.json: must be a JSON object (found array)", true},
    {"UnknownMember", [](Json& j, engine::MemoryContentSource&) { j["StartCoin"] = 5; },
     "config.json: StartCoin: unknown member", false},
    // A name or path from the file is shown escaped: every fault stays one line, free of escapes.
    {"UnknownMemberWithControls",
     [](Json& j, engine::MemoryContentSource&) { j["Start\nCoins\u001b[2J\"\\"] = 5; },
     "config.json: Start\\nCoins\\x1b[2J\\\"\\\\: unknown member", false},
    {"LevelPathWithControls",
     [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][1]["LevelShape"] = "levels/\r\u009b.json"; },
     "config.json: GameLevels[1].LevelShape: \"levels/\\r\\xc2\\x9b.json\" is missing or cannot be read",
     false},
    // A number no double holds stops the parse; the fault says where it stands.
    {"NumberPastADouble",
     [](Json&, engine::MemoryContentSource& c) { c.Add("config.json", "{\n  \"StartCoins\": 1e400\n}"); },
     "config.json: the number \"1e400\" is too large at line 2, column 17 (byte 18)", true},
    {"IntPastAnInt32", [](Json& j, engine::MemoryContentSource&) { j["StartHintsValue"] = 3000000000LL; },
     "config.json: StartHintsValue: must be a 32-bit integer (found 3000000000)", false},
    {"NestedTooDeep",
     [](Json&, engine::MemoryContentSource& c) {
         // The brackets are balanced, so the text is well-formed JSON and only its depth, 100
         // arrays inside an object against a limit of 64, can be the reason for the refusal.
         c.Add("config.json", "{\"StartCoins\": " + std::string(100, '[') + std::string(100, ']') + "}");
     },
     "config.json: JSON nested deeper than 64 levels", true},
    {"FileTooLarge",
     [](Json& j, engine::MemoryContentSource&) {
         // The string alone is as long as the limit, and the JSON round it takes the file past it.
         // The exact size depends on the rest of the fixture, so the row compares only the start
         // of the message.
         j["NotificationsText"][0]["Text"] = std::string(GameMetaLoader::kMaxTextBytes, 'a');
     },
     "config.json: the file is ", true, true},
    {"ShapeFileTooLarge",
     [](Json&, engine::MemoryContentSource& c) {
         // One byte over the limit, the smallest file that has to be refused: 16777216 + 1 gives
         // the 16777217 in the message. It takes the place of the valid shape added under the same
         // path, and a path from the valid configuration is what makes the loader read it.
         c.Add("levels/b.json", std::string(LevelShapeReader::kMaxTextBytes + 1, ' '));
     },
     "config.json: GameLevels[1].LevelShape: \"levels/b.json\": the file is 16777217 bytes, more than the "
     "16777216 this kind of file may hold",
     false},
    // Scalars keep their construction value.
    {"NegativePrice", [](Json& j, engine::MemoryContentSource&) { j["CostOfRevive"] = -5; },
     "config.json: CostOfRevive: must not be negative (found -5)", false},
    {"IntOfWrongType", [](Json& j, engine::MemoryContentSource&) { j["StartCoins"] = "lots"; },
     "config.json: StartCoins: must be a 32-bit integer (found string)", false},
    {"IntWithFraction", [](Json& j, engine::MemoryContentSource&) { j["AddTimeSec"] = 1.5; },
     "config.json: AddTimeSec: must be a 32-bit integer (found 1.5)", false},
    {"IntOutOfRange", [](Json& j, engine::MemoryContentSource&) { j["CoinsByAds"] = 4294967296LL; },
     "config.json: CoinsByAds: must be a 32-bit integer (found 4294967296)", false},
    {"NegativeTime", [](Json& j, engine::MemoryContentSource&) { j["inGameInterstitialDelay"] = -1.0; },
     "config.json: inGameInterstitialDelay: must not be less than 0.0 (found -1.0)", false},
    {"BoolOfWrongType", [](Json& j, engine::MemoryContentSource&) { j["InGameInterstitialEnabled"] = 1; },
     "config.json: InGameInterstitialEnabled: must be true or false (found 1)", false},
    // Themes.
    {"NoTheme", [](Json& j, engine::MemoryContentSource&) { j["LevelThemes"] = Json::array(); },
     "config.json: LevelThemes: at least one theme is required", true},
    {"ThemesOfWrongType", [](Json& j, engine::MemoryContentSource&) { j["LevelThemes"] = "bg_sky"; },
     "config.json: LevelThemes: must be an array (found string)", true},
    {"ThemeNameOfWrongType",
     [](Json& j, engine::MemoryContentSource&) { j["LevelThemes"][1]["CubeMaterial"] = 3; },
     "config.json: LevelThemes[1].CubeMaterial: must be a string (found 3)", false},
    // Stars chests.
    {"NoStarsChest", [](Json& j, engine::MemoryContentSource&) { j.erase("StarsChests"); },
     "config.json: StarsChests: at least one stars chest is required", true},
    {"StarsChestOfZero", [](Json& j, engine::MemoryContentSource&) { j["StarsChests"][1]["Stars"] = 0; },
     "config.json: StarsChests[1].Stars: must be at least 1 (found 0)", false},
    {"StarsChestWithoutId", [](Json& j, engine::MemoryContentSource&) { j["StarsChests"][0].erase("Id"); },
     "config.json: StarsChests[0].Id: missing; every stars chest needs a positive Id", false},
    {"StarsChestIdNotPositive", [](Json& j, engine::MemoryContentSource&) { j["StarsChests"][0]["Id"] = -1; },
     "config.json: StarsChests[0].Id: must be at least 1 (found -1)", false},
    {"StarsChestIdTwice", [](Json& j, engine::MemoryContentSource&) { j["StarsChests"][1]["Id"] = 1; },
     "config.json: StarsChests[1].Id: 1 is already the Id of StarsChests[0]", false},
    // Chests.
    {"ChestWithoutPrizes",
     [](Json& j, engine::MemoryContentSource&) { j["ChestSettings"][1]["ChestAwards"] = Json::array(); },
     "config.json: ChestSettings[1].ChestAwards: empty", true},
    {"ChestPrizesOfWrongType",
     [](Json& j, engine::MemoryContentSource&) { j["ChestSettings"][1]["ChestAwards"] = Json::object(); },
     "config.json: ChestSettings[1].ChestAwards: must be an array (found object)", true},
    {"NoRecordForAChestType", [](Json& j, engine::MemoryContentSource&) { j["ChestSettings"].erase(1); },
     "config.json: ChestSettings: no record for LEVEL_CHEST", true},
    {"SecondRecordForAChestType",
     [](Json& j, engine::MemoryContentSource&) { j["ChestSettings"].push_back(j["ChestSettings"][0]); },
     "config.json: ChestSettings[2]: a second record for STAR_CHEST; only ChestSettings[0] is used", false},
    {"UnknownChestType",
     [](Json& j, engine::MemoryContentSource&) {
         // Works on an added third record. Changing the type of one of the two existing records
         // would leave its chest type without a record and bring a second, fatal error.
         j["ChestSettings"].push_back(j["ChestSettings"][0]);
         // Without this line the copy would still be a star chest and be reported as a second
         // record for that type.
         j["ChestSettings"][2]["Type"] = "GOLD_CHEST";
     },
     "config.json: ChestSettings[2].Type: must be one of \"STAR_CHEST\", \"LEVEL_CHEST\" (found "
     "\"GOLD_CHEST\")",
     false},
    {"NegativePrize",
     [](Json& j, engine::MemoryContentSource&) { j["ChestSettings"][0]["FirstAward"]["Count"] = -2; },
     "config.json: ChestSettings[0].FirstAward.Count: must not be negative (found -2)", false},
    {"UnknownPrizeType",
     [](Json& j, engine::MemoryContentSource&) { j["ChestSettings"][0]["FirstAward"]["Type"] = 7; },
     "config.json: ChestSettings[0].FirstAward.Type: must be one of \"HINT\", \"COINS\" (found 7)", false},
    {"UnknownPrizeInTheList",
     [](Json& j, engine::MemoryContentSource&) {
         // The prize already in the list keeps it from being empty once the unknown one is
         // refused; an empty list would be fatal.
         j["ChestSettings"][0]["ChestAwards"].push_back({{"Type", "GEMS"}, {"Count", 5}});
     },
     "config.json: ChestSettings[0].ChestAwards[1].Type: must be one of \"HINT\", \"COINS\" (found \"GEMS\")",
     false},
    // The pool.
    {"EmptyPool",
     [](Json& j, engine::MemoryContentSource&) { j["InfinityLevelSettings"]["GameLevels"] = Json::array(); },
     "config.json: InfinityLevelSettings.GameLevels: no playable level in the pool; every level past the "
     "authored list is drawn from it",
     true},
    {"NoPool", [](Json& j, engine::MemoryContentSource&) { j.erase("InfinityLevelSettings"); },
     "config.json: InfinityLevelSettings.GameLevels: no playable level in the pool; every level past the "
     "authored list is drawn from it",
     true},
    {"PoolOfWrongType", [](Json& j, engine::MemoryContentSource&) { j["InfinityLevelSettings"] = 3; },
     "config.json: InfinityLevelSettings: must be an object (found 3)", true},
    {"BrokenPoolShape",
     [](Json&, engine::MemoryContentSource& c) { c.Add("levels/p2.json", "{\"voxels\": []}"); },
     "config.json: InfinityLevelSettings.GameLevels[1].LevelShape: Level shape \"levels/p2.json\": missing "
     "\"dimension\" array",
     false},
    // Authored levels.
    {"UnreadableLevelFile",
     [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][1]["LevelShape"] = "levels/gone.json"; },
     "config.json: GameLevels[1].LevelShape: \"levels/gone.json\" is missing or cannot be read", false},
    {"LevelPathLeavingTheContent",
     [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0]["LevelShape"] = "../secret.json"; },
     "config.json: GameLevels[0].LevelShape: must be a relative path inside the content (found "
     "\"../secret.json\")",
     false},
    {"LevelWithoutShape",
     [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0].erase("LevelShape"); },
     "config.json: GameLevels[0].LevelShape: missing; every level needs a shape file", false},
    {"LevelNotAnObject", [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0] = "levels/a.json"; },
     "config.json: GameLevels[0]: must be an object (found string)", false},
    // A level without a usable time budget would time out at once; it plays the fallback time.
    {"NegativeLevelSeconds",
     [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0]["Seconds"] = -30; },
     "config.json: GameLevels[0].Seconds: must be at least 1 (found -30)", false, false,
     Level0PlaysTheFallbackTime},
    {"LevelSecondsZero", [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0]["Seconds"] = 0; },
     "config.json: GameLevels[0].Seconds: must be at least 1 (found 0)", false, false,
     Level0PlaysTheFallbackTime},
    {"LevelWithoutSeconds",
     [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0].erase("Seconds"); },
     "config.json: GameLevels[0].Seconds: missing; every level needs a time budget", false, false,
     Level0PlaysTheFallbackTime},
    {"PoolSecondsOfWrongType",
     [](Json& j, engine::MemoryContentSource&) {
         // Digits in a string are not converted: the value counts as a wrong type, and the entry
         // gets the fallback time.
         j["InfinityLevelSettings"]["GameLevels"][1]["Seconds"] = "99";
     },
     "config.json: InfinityLevelSettings.GameLevels[1].Seconds: must be a 32-bit integer (found string)",
     false, false,
     [](const GameMeta& meta) {
         ASSERT_EQ(meta.InfinityLevelSettings.GameLevels.size(), 2u);  // still playable, so kept
         EXPECT_EQ(meta.InfinityLevelSettings.GameLevels[1].Seconds, GameMetaLoader::kFallbackLevelSeconds);
     }},
    {"LevelScaleNotPositive", [](Json& j, engine::MemoryContentSource&) { j["GameLevels"][0]["Scale"] = 0; },
     "config.json: GameLevels[0].Scale: must be greater than 0.0 (found 0)", false},
    {"OddVoxelCount", [](Json&, engine::MemoryContentSource& c) { c.Add("levels/b.json", LineShape(3)); },
     "config.json: GameLevels[1].LevelShape: \"levels/b.json\" has 3 voxels; cubes are built in pairs, so "
     "the "
     "count must be even",
     false},
    // A shape that builds no cube could never be won: it is broken like an unreadable one.
    {"ShapeWithoutVoxels",
     [](Json&, engine::MemoryContentSource& c) { c.Add("levels/b.json", LineShape(0)); },
     "config.json: GameLevels[1].LevelShape: \"levels/b.json\" has 0 voxels; a level needs at least one pair "
     "of cubes to clear",
     false, false, AuthoredLevel1Unplayable},
    {"ShapeOfOneVoxel", [](Json&, engine::MemoryContentSource& c) { c.Add("levels/b.json", LineShape(1)); },
     "config.json: GameLevels[1].LevelShape: \"levels/b.json\" has 1 voxel; a level needs at least one pair "
     "of cubes to clear",
     false, false, AuthoredLevel1Unplayable},
    {"PoolShapeWithoutVoxels",
     [](Json&, engine::MemoryContentSource& c) { c.Add("levels/p2.json", LineShape(0)); },
     "config.json: InfinityLevelSettings.GameLevels[1].LevelShape: \"levels/p2.json\" has 0 voxels; a level "
     "needs at least one pair of cubes to clear",
     false, false, PoolEntry1LeftOut},
    // Notifications.
    {"NoNotificationTime",
     [](Json& j, engine::MemoryContentSource&) { j["NotificationsTime"] = Json::array(); },
     "config.json: NotificationsTime: at least one notification time is required", true},
    {"FewerTextsThanTimes", [](Json& j, engine::MemoryContentSource&) { j["NotificationsText"].erase(1); },
     "config.json: NotificationsText: 1 text for 2 notification times; every time needs a text of its own",
     true},
    {"TextsOfWrongType", [](Json& j, engine::MemoryContentSource&) { j["NotificationsText"] = "hi"; },
     "config.json: NotificationsText: must be an array (found string)", true},
    {"HourOutsideTheDay",
     [](Json& j, engine::MemoryContentSource&) { j["NotificationsTime"][0]["Hours"] = 24; },
     "config.json: NotificationsTime[0].Hours: must be within 0..23 (found 24)", false},
};

// The lambda names each case after its row, as in
// Content/GameMetaLoaderFault.GivesOneErrorNamingTheFileAndTheMember/NoTheme, so a single fault
// can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Content, GameMetaLoaderFault, ::testing::ValuesIn(kFaults),
                         [](const auto& param) { return std::string(param.param.name); });

// Calls the loader directly, because LoadJson would write the very file whose absence is tested.
TEST(GameMetaLoader, AMissingConfigurationIsFatal) {
    const engine::MemoryContentSource content;
    const GameMetaLoadResult result = GameMetaLoader::Load(content);
    EXPECT_FALSE(result.Usable());
    ASSERT_EQ(result.Errors.size(), 1u);
    EXPECT_EQ(result.Errors[0].Message, "config.json: the file is missing or cannot be read");
    EXPECT_TRUE(result.Errors[0].Fatal);
}

// Three unrelated faults in one file, at least one of them fatal: the empty theme list. All three
// have to be reported, so loading must go on after a fatal error instead of returning at the
// first.
TEST(GameMetaLoader, FaultsAreAllCollected) {
    engine::MemoryContentSource content;
    Json config = ValidConfig(content);
    config["StartCoins"] = -1;
    config["LevelThemes"] = Json::array();
    config["NotificationsTime"][0]["Minutes"] = 60;
    const GameMetaLoadResult result = LoadJson(content, config);
    EXPECT_FALSE(result.Usable());
    EXPECT_EQ(result.Errors.size(), 3u) << Messages(result);
}

// Follows one broken shape from the loader into the model: level 2 must be replaced by the pool
// entry its index draws, while levels 1 and 3 stay as authored.
TEST(GameMetaLoader, ABrokenAuthoredShapePlaysThePoolDrawForItsNumber) {
    engine::MemoryContentSource content;
    Json config = ValidConfig(content);
    // Brings both lists to three entries. The broken level then has an intact one on either side,
    // and the draw has three shapes to choose from.
    content.Add("levels/c.json", LineShape(10));
    content.Add("levels/p3.json", LineShape(12));
    config["GameLevels"].push_back({{"Seconds", 90}, {"LevelShape", "levels/c.json"}});
    config["InfinityLevelSettings"]["GameLevels"].push_back(
        {{"Seconds", 90}, {"LevelShape", "levels/p3.json"}});
    // Replaces the second level's shape after the configuration has named it; files are read only
    // at load, so the order of these two steps is free.
    content.Add("levels/b.json", R"({"dimension": [{"width": 1}], "voxels": [{"x": 5}]})");

    const GameMetaLoadResult result = LoadJson(content, config);
    ASSERT_TRUE(result.Usable()) << Messages(result);
    ASSERT_EQ(result.Errors.size(), 1u) << Messages(result);
    EXPECT_THAT(result.Errors[0].Message, ::testing::StartsWith("config.json: GameLevels[1].LevelShape: "));
    EXPECT_THAT(result.Errors[0].Message, HasSubstr("levels/b.json"));
    EXPECT_EQ(result.Meta->GameLevels.size(), 3u);  // the numbering of the later levels holds
    EXPECT_EQ(result.Meta->UnplayableGameLevels, (std::set<std::size_t>{1}));

    // The store, the random source and the bus are declared before the model and so are destroyed
    // after it. The 1 here seeds the model's general random source and is not the 1 of
    // SeededRandom below, which is the index of the level.
    engine::MemoryStore store;
    engine::Random random(1);
    engine::SignalBus bus;
    bus.DeclareSignal<LevelCompleteSignal>();
    GameDataModel model(store, random);
    model.Construct(*result.Meta, bus);
    model.Initialize();

    // GetLevel counts from one and the list from zero, so level 3 is entry 2.
    EXPECT_EQ(model.GetLevel(1), result.Meta->GameLevels[0]);
    EXPECT_EQ(model.GetLevel(3), result.Meta->GameLevels[2]);
    // The cast gives null if the model hands out the authored entry itself, so it tells a
    // substituted level from an ordinary one.
    const auto level2 = std::dynamic_pointer_cast<const RandomLevel>(model.GetLevel(2));
    ASSERT_NE(level2, nullptr);
    // The substitute stores the index from zero: level 2 was asked for, and it holds 1.
    EXPECT_EQ(level2->Level, 1);
    // The pool entry that level index 1 draws, whatever the authored list says.
    const auto drawn = static_cast<std::size_t>(SeededRandom(1).Next(0, 3));
    // Repeats the draw independently, with the level index as seed and the pool size of 3 as
    // bound, and expects the same shape. A change to the seed or the range in the model would give
    // players other levels for the same number and can show up here.
    EXPECT_EQ(level2->GetShapeData(), result.Meta->InfinityLevelSettings.GameLevels[drawn].GetShapeData());
    // The drawn shape also has to parse, or one unreadable level would only have been swapped for
    // another.
    EXPECT_TRUE(level2->ReadShape().Ok());
}

// Reads the real content directory instead of an in-memory source, so a mistake in the shipped
// configuration or in a shape it names fails here, even one that the loader could repair.
TEST(GameMetaLoader, TheShippedConfigurationLoadsWithoutAFault) {
    const platform::DirectoryContentSource content(UNSTACK_CONTENT_DIR);
    const GameMetaLoadResult result = GameMetaLoader::Load(content);
    ASSERT_TRUE(result.Usable()) << Messages(result);
    EXPECT_TRUE(result.Errors.empty()) << Messages(result);
    const GameMeta& meta = *result.Meta;
    // The tutorial runs on levels 1 and 5, on shapes of their own.
    ASSERT_GE(meta.GameLevels.size(), 5u);
    // Levels 1 and 5 are entries 0 and 4; the size check above makes the second access valid.
    // Reordering the authored list moves the tutorial shapes and fails these two lines.
    EXPECT_EQ(meta.GameLevels[0]->LevelShape.name, "levels/tutorial_1.json");
    EXPECT_EQ(meta.GameLevels[4]->LevelShape.name, "levels/tutorial_5.json");
    EXPECT_GE(meta.StartHintsValue, 1);  // the hint lesson of level 5 needs a hint to use
}

}  // namespace
