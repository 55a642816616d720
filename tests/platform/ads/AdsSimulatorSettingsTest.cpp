/*
 * Checks the ways the ad simulator's settings can be filled: from the ads_simulator section of a
 * JSON file, by one key with a text value, and by a command-line option named after a key. A fault
 * in the file ends as a warning with the defaults kept, while a refused key or option returns
 * false with an error text. Expected defaults mostly come from a default-constructed settings
 * object, so tuning a default rarely touches these tests.
 */
#include "platform/ads/AdsSimulatorSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentSource.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::platform {
namespace {

TEST(AdsSimulatorSettings, TheSectionOfSettingsJsonSetsEveryMember) {
    engine::MemoryContentSource content;
    // The key outside ads_simulator belongs to other settings and must pass without a warning
    // here.
    content.Add("settings.json", R"({
        "privacy_policy_url": "https://example.invalid",
        "ads_simulator": {
            "seed": 77,
            "interstitial_fill": 0.25,
            "rewarded_fill": 0.5,
            "load_latency": [0.1, 3],
            "load_failure_rate": 0.2,
            "display_failure_rate": 0.3,
            "viewer": {"watch": 2, "click": 1},
            "ad_length": 7.5,
            "close_after": 4,
            "banner": false
        }
    })");
    std::vector<std::string> warnings;
    const auto s = AdsSimulatorSettings::Read(content, warnings);
    // gtest evaluates the streamed part only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(s.seed, 77u);
    EXPECT_DOUBLE_EQ(s.interstitialFill, 0.25);
    EXPECT_DOUBLE_EQ(s.rewardedFill, 0.5);
    EXPECT_FLOAT_EQ(s.minLoadLatency, 0.1f);
    EXPECT_FLOAT_EQ(s.maxLoadLatency, 3.0f);
    EXPECT_DOUBLE_EQ(s.loadFailureRate, 0.2);
    EXPECT_DOUBLE_EQ(s.displayFailureRate, 0.3);
    EXPECT_TRUE(s.simulatedViewer);
    // The odds are kept as written, 2 to 1, not scaled to sum to 1, and close_early, which the
    // file leaves out, counts as 0.
    EXPECT_EQ(DescribeViewer(s), "watch=2,close_early=0,click=1");
    EXPECT_FLOAT_EQ(s.adLength, 7.5f);
    EXPECT_FLOAT_EQ(s.closeAfter, 4.0f);
    EXPECT_FALSE(s.banner);
}

TEST(AdsSimulatorSettings, FaultsInTheFileAreWarningsAndKeepTheDefaults) {
    const AdsSimulatorSettings defaults;
    struct Case {
        const char* file;
        const char* warning;  // a part of the one warning expected; empty: none
    } cases[] = {
        {R"({"privacy_policy_url": ""})", ""},
        {R"({"ads_simulator": {"interstitial_fill": 1.5}})",
         "'interstitial_fill' must be a number from 0 to 1"},
        {R"({"ads_simulator": {"seed": -3}})", "'seed' must be a whole number"},
        {R"({"ads_simulator": {"load_latency": [2, 1]}})", "'load_latency' must be seconds"},
        {R"({"ads_simulator": {"ad_length": 0}})", "'ad_length' must be seconds, more than 0"},
        {R"({"ads_simulator": {"viewer": "stare"}})", "'viewer' must be"},
        {R"({"ads_simulator": {"viewer": {"watch": 0}}})", "odds with at least one above 0"},
        {R"({"ads_simulator": {"viewer": {"nap": 1}}})", "odds of watch, close_early and click"},
        {R"({"ads_simulator": {"banner": "yes"}})", "'banner' must be true or false"},
        {R"({"ads_simulator": {"fill": 0.5}})", "unknown key 'fill'"},
        {R"({"ads_simulator": {"speed": 2}})", "unknown key 'speed'"},
        {R"({"ads_simulator": [1]})", "not an object"},
        {R"({"ads_simulator": )", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so a value wrongly taken from one text cannot show up in the
        // next.
        AdsSimulatorSettings s;
        std::vector<std::string> warnings;
        s.ApplySettingsText(c.file, warnings);
        SCOPED_TRACE(c.file);
        if (*c.warning == '\0') {
            EXPECT_TRUE(warnings.empty());
        } else {
            // Stops the test here if the count is wrong, because warnings[0] below needs an
            // element. Exactly one also means a single fault is not reported twice.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        }
        // A faulty value must not be taken in part: after the latency pair [2, 1], the minimum
        // must still be the default and not 2.
        EXPECT_EQ(s.seed, defaults.seed);
        EXPECT_EQ(s.interstitialFill, defaults.interstitialFill);
        EXPECT_EQ(s.rewardedFill, defaults.rewardedFill);
        EXPECT_EQ(s.minLoadLatency, defaults.minLoadLatency);
        EXPECT_EQ(s.maxLoadLatency, defaults.maxLoadLatency);
        EXPECT_EQ(s.adLength, defaults.adLength);
        EXPECT_EQ(DescribeViewer(s), DescribeViewer(defaults));
        EXPECT_EQ(s.banner, defaults.banner);
    }
}

// The simulator reads the same file as the app settings, with the same bound: past it nothing of
// the file is taken, and the app settings' one warning says so for both.
TEST(AdsSimulatorSettings, AnOversizedSettingsFileIsNotReadAndLeavesTheDefaults) {
    engine::MemoryContentSource content;
    // The JSON is valid and 48 bytes long, and trailing spaces keep it valid, so the text is 48
    // bytes past the bound and its size is the only reason to leave it unread.
    content.Add("settings.json", R"({"ads_simulator": {"seed": 77, "banner": false}})" +
                                     std::string(AdsSimulatorSettings::kMaxTextBytes, ' '));
    std::vector<std::string> warnings;
    const auto s = AdsSimulatorSettings::Read(content, warnings);
    EXPECT_EQ(s.seed, AdsSimulatorSettings{}.seed);
    EXPECT_TRUE(s.banner);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(AdsSimulatorSettings, TheGamesOwnSettingsFileReadsWithoutAWarning) {
    DirectoryContentSource content(UNSTACK_CONTENT_DIR);
    std::vector<std::string> warnings;
    // The returned settings are dropped, since only the warnings matter: a misspelled key or a
    // value out of range in the real file's section fails the test.
    AdsSimulatorSettings::Read(content, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // A file without the section gives no warning either, so its presence is checked separately.
    // The text must be there before it is dereferenced.
    ASSERT_TRUE(content.ReadText("settings.json"));
    EXPECT_NE(content.ReadText("settings.json")->find("\"ads_simulator\""), std::string::npos);
}

// The options a tool passes, as text.
TEST(AdsSimulatorSettings, SetReadsOptionTextOrRefusesItWithoutAChange) {
    // One object goes through all the calls below, so each check also sees what earlier calls left
    // behind and their order matters.
    AdsSimulatorSettings s;
    std::string error;
    // "fill" is a shorthand that sets both fills at once. Only option text has it; in the file it
    // is an unknown key.
    ASSERT_TRUE(s.Set("fill", "0.4", error)) << error;
    EXPECT_DOUBLE_EQ(s.interstitialFill, 0.4);
    EXPECT_DOUBLE_EQ(s.rewardedFill, 0.4);
    ASSERT_TRUE(s.Set("rewarded_fill", "1", error)) << error;
    EXPECT_DOUBLE_EQ(s.interstitialFill, 0.4);
    EXPECT_DOUBLE_EQ(s.rewardedFill, 1.0);
    ASSERT_TRUE(s.Set("load_latency", "0.5..2.5", error)) << error;
    EXPECT_FLOAT_EQ(s.minLoadLatency, 0.5f);
    EXPECT_FLOAT_EQ(s.maxLoadLatency, 2.5f);
    // A single number sets both ends of the range, replacing the 0.5 and 2.5 set just before.
    ASSERT_TRUE(s.Set("load_latency", "1", error)) << error;
    EXPECT_FLOAT_EQ(s.minLoadLatency, 1.0f);
    EXPECT_FLOAT_EQ(s.maxLoadLatency, 1.0f);
    // This is 2^64 - 1, the largest 64-bit seed. Parsing it through a double would round it to
    // 2^64 and lose it.
    ASSERT_TRUE(s.Set("seed", "18446744073709551615", error)) << error;
    EXPECT_EQ(s.seed, 18446744073709551615ull);
    ASSERT_TRUE(s.Set("banner", "off", error)) << error;
    EXPECT_FALSE(s.banner);

    struct Viewer {
        const char* text;
        const char* described;
    } viewers[] = {
        {"watch", "watch=1,close_early=0,click=0"},
        {"close_early", "watch=0,close_early=1,click=0"},
        {"click", "watch=0,close_early=0,click=1"},
        {"player", "player"},
        {"watch=0.5,click=0.5", "watch=0.5,close_early=0,click=0.5"},
    };
    for (const Viewer& v : viewers) {
        ASSERT_TRUE(s.Set("viewer", v.text, error)) << error;
        EXPECT_EQ(DescribeViewer(s), v.described);
    }
    // "player" and back: a named viewer brings the simulated one back.
    ASSERT_TRUE(s.Set("viewer", "player", error));
    ASSERT_TRUE(s.Set("viewer", "click", error));
    EXPECT_TRUE(s.simulatedViewer);

    // By now the values come from the calls above, such as a fill of 0.4 and a minimum latency of
    // 1, so the checks catch a refusal that resets to defaults as well as one that takes the bad
    // value.
    const AdsSimulatorSettings before = s;
    struct Bad {
        const char* key;
        const char* value;
    } bad[] = {
        {"fill", "much"},      {"fill", "-0.1"},      {"load_latency", "3..1"}, {"load_latency", "1..x"},
        {"seed", "-1"},        {"seed", "1.5"},       {"viewer", "watch=x"},    {"viewer", "sleep"},
        {"viewer", "watch=0"}, {"banner", "perhaps"}, {"ad_length", "0"},       {"close_after", "1e9"},
        {"colour", "blue"},
    };
    for (const Bad& b : bad) {
        // Without this, the message of the previous refusal would satisfy the check that an error
        // was given.
        error.clear();
        EXPECT_FALSE(s.Set(b.key, b.value, error)) << b.key << " " << b.value;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(DescribeViewer(s), DescribeViewer(before));
        EXPECT_EQ(s.seed, before.seed);
        EXPECT_EQ(s.interstitialFill, before.interstitialFill);
        EXPECT_EQ(s.minLoadLatency, before.minLoadLatency);
        EXPECT_EQ(s.banner, before.banner);
    }
}

// The tool's options, by the name of each key.
TEST(AdsSimulatorSettings, CommandLineOptionsNameTheKeys) {
    // An option is --ad- plus the key with dashes for underscores, so load_latency becomes
    // --ad-load-latency. A key that already starts with ad_ does not repeat it: ad_length is
    // --ad-length.
    AdsSimulatorSettings s;
    std::string error;
    ASSERT_TRUE(s.SetOption("--ad-fill", "0.3", error)) << error;
    ASSERT_TRUE(s.SetOption("--ad-load-latency", "0..0.5", error)) << error;
    ASSERT_TRUE(s.SetOption("--ad-display-failure-rate", "0.5", error)) << error;
    ASSERT_TRUE(s.SetOption("--ad-length", "9", error)) << error;
    ASSERT_TRUE(s.SetOption("--ad-close-after", "1", error)) << error;
    ASSERT_TRUE(s.SetOption("--ad-viewer", "close_early", error)) << error;
    EXPECT_DOUBLE_EQ(s.rewardedFill, 0.3);
    EXPECT_FLOAT_EQ(s.maxLoadLatency, 0.5f);
    EXPECT_DOUBLE_EQ(s.displayFailureRate, 0.5);
    EXPECT_FLOAT_EQ(s.adLength, 9.0f);
    EXPECT_FLOAT_EQ(s.closeAfter, 1.0f);
    EXPECT_EQ(DescribeViewer(s), "watch=0,close_early=1,click=0");

    EXPECT_FALSE(s.SetOption("--fill", "0.3", error));
    EXPECT_FALSE(AdsSimulatorSettings::IsOption("--level"));
    // The value 2 is above the limit of 1, and the message must name the option as it was typed,
    // not just the key.
    EXPECT_FALSE(s.SetOption("--ad-fill", "2", error));
    EXPECT_NE(error.find("--ad-fill"), std::string::npos) << error;
    // Every option the help names is one SetOption takes.
    const std::string help = AdsSimulatorSettings::OptionsHelp();
    // Each option runs from "--ad-" to the next space, so the help text must put a space after the
    // name. Searching again from at + 1 moves past the current match.
    for (std::size_t at = help.find("--ad-"); at != std::string::npos; at = help.find("--ad-", at + 1)) {
        const std::string option = help.substr(at, help.find(' ', at) - at);
        AdsSimulatorSettings fresh;
        std::string why;
        // The value "1" need not suit every key: a refusal for another reason still proves the key
        // is known. This relies on the words "unknown key" in the error, so change both together.
        const bool known = fresh.SetOption(option, "1", why) || why.find("unknown key") == std::string::npos;
        EXPECT_TRUE(known) << option << ": " << why;
    }
}

}  // namespace
}  // namespace unstack::platform
