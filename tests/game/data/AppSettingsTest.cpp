/*
 * Reads the settings from the shipped content directory and from altered content held in memory,
 * and checks both the values and the warnings. A refused member leaves a warning with its name,
 * and a file that cannot be used as a whole leaves a single warning for everything that falls
 * back. The tests of single members start from the shipped file and change one thing in it, so
 * that file has to be present and valid for their results to mean anything.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentSource.h"
#include "game/data/AppSettings.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack {
namespace {

// The shipped settings have every member in its shape (the ad network refuses any other), and
// keep analytics on the machine.
TEST(AppSettings, TheShippedSettingsHaveEveryKeyAndAddressInItsShape) {
    platform::DirectoryContentSource content(UNSTACK_CONTENT_DIR);
    std::vector<std::string> warnings;
    const AppSettings settings = AppSettings::Read(content, warnings);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // The privacy notice and the terms ship with the game, and the page is there.
    for (const std::string& page : {settings.PrivacyPolicyUrl, settings.TermsUrl}) {
        EXPECT_TRUE(AppSettings::IsShippedPage(page)) << page;
        EXPECT_TRUE(content.ReadText(page).has_value()) << page;
    }
    // A phone's store where there is one; the desktop and the browser have none.
    EXPECT_EQ(settings.StorePageFor("android", "org.x"), "market://details?id=org.x");
    EXPECT_EQ(settings.StorePageFor("desktop", "org.x"), "");
    EXPECT_EQ(settings.StorePageFor("web", "org.x"), "");
    EXPECT_EQ(settings.AdsSdkKey.size(), 86u);
    EXPECT_EQ(settings.AttributionDevKey.size(), 22u);
    EXPECT_NE(settings.BannerAdUnitId, settings.InterstitialAdUnitId);
    EXPECT_NE(settings.InterstitialAdUnitId, settings.RewardedAdUnitId);
    EXPECT_NE(settings.BannerAdUnitId, settings.RewardedAdUnitId);
    EXPECT_TRUE(settings.AnalyticsCollectorUrl.empty());
}

TEST(AppSettings, KeysAndUnitsOfAnyOtherShapeAreRefusedWithAWarningNamingTheMember) {
    struct Case {
        const char* member;
        const char* value;
    };
    // Each row puts one bad value in an otherwise valid file. The faults include a wrong length, a
    // character the member does not take and a scheme that is not a web one.
    const Case cases[] = {
        {"ads_sdk_key", "short"},
        {"ads_sdk_key",
         "q7Xk2mLp9-Rt4vWb8nZc3HjY6dFs1aGe5uKo0iNx-PwQ7rTy2mVb9lCd4hJk8sZf3gXn6eRa1pLu5oWi0-Mc7!"},
        {"banner_ad_unit_id", "4B1E9D07C2A36F58"},
        {"interstitial_ad_unit_id", "9a0c5e31f7b2d84"},
        {"rewarded_ad_unit_id", "e63f28b1a4c90d7g"},
        {"attribution_dev_key", "Hn4Tq8WzL2vKc6Rb9Yx3P-"},
        {"analytics_collector_url", "ftp://collector.example"},
    };
    platform::DirectoryContentSource shipped(UNSTACK_CONTENT_DIR);
    const auto base = nlohmann::json::parse(*shipped.ReadText(AppSettings::kFile));
    for (const Case& c : cases) {
        // A fresh copy for each row keeps faults from adding up. With one fault per file, the
        // single warning below also shows that the untouched members were accepted.
        auto json = base;
        json[c.member] = c.value;
        engine::MemoryContentSource content;
        content.Add(AppSettings::kFile, json.dump());
        std::vector<std::string> warnings;
        AppSettings::Read(content, warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.member << " " << c.value;
        EXPECT_NE(warnings[0].find(c.member), std::string::npos) << warnings[0];
    }
}

TEST(AppSettings, AFileThatCannotBeReadIsOneWarningThatNamesEverythingThatFallsBack) {
    // JSON allows trailing blanks, so the padded text would still parse. Its size is the only
    // ground for refusing it.
    platform::DirectoryContentSource shipped(UNSTACK_CONTENT_DIR);
    // The shipped file, whole and valid, padded past what a settings file may hold.
    const std::string oversized =
        *shipped.ReadText(AppSettings::kFile) + std::string(AppSettings::kMaxTextBytes, ' ');
    struct Case {
        const char* name;
        // Empty means that no file is added to the source at all, unlike a file with bad text.
        std::optional<std::string> file;
        const char* why;
    } cases[] = {
        {"missing", std::nullopt, "the file is missing"},
        {"oversized", oversized, "more than the 65536 this kind of file may hold"},
        {"not JSON", "{ privacy", "not valid JSON"},
        {"not an object", "[\"https://a.example\"]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryContentSource content;
        if (c.file) content.Add(AppSettings::kFile, *c.file);
        std::vector<std::string> warnings;
        const AppSettings settings = AppSettings::Read(content, warnings);
        EXPECT_TRUE(settings.PrivacyPolicyUrl.empty());
        EXPECT_TRUE(settings.AdsSdkKey.empty());
        EXPECT_TRUE(settings.AnalyticsCollectorUrl.empty());
        ASSERT_EQ(warnings.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(warnings[0].rfind("settings.json: ", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find(c.why), std::string::npos) << warnings[0];
        for (const char* fallback :
             {"no privacy address", "no analytics collector", "the ad simulator's defaults"})
            EXPECT_NE(warnings[0].find(fallback), std::string::npos) << fallback << ": " << warnings[0];
    }
}

TEST(AppSettings, APrivacyLinkThatIsNotAWebAddressIsRefusedAndLeftEmpty) {
    platform::DirectoryContentSource shipped(UNSTACK_CONTENT_DIR);
    const auto base = nlohmann::json::parse(*shipped.ReadText(AppSettings::kFile));
    // The array holds JSON values and not strings, so that a number can be tried as well. A wrong
    // type and a wrong scheme must end the same way: an empty address and one warning.
    const nlohmann::json values[] = {7, "file:///etc/passwd", "--help", "javascript:alert(1)", ""};
    for (const auto& value : values) {
        auto json = base;
        json["privacy_policy_url"] = value;
        engine::MemoryContentSource content;
        content.Add(AppSettings::kFile, json.dump());
        std::vector<std::string> warnings;
        const AppSettings settings = AppSettings::Read(content, warnings);
        EXPECT_TRUE(settings.PrivacyPolicyUrl.empty()) << value;
        ASSERT_EQ(warnings.size(), 1u) << value;
        EXPECT_NE(warnings[0].find("privacy_policy_url"), std::string::npos);
    }
    // A missing member is worded differently from a refused one, and comparing the whole list
    // fixes both the text and the count.
    auto json = base;
    json.erase("privacy_policy_url");
    engine::MemoryContentSource content;
    content.Add(AppSettings::kFile, json.dump());
    std::vector<std::string> warnings;
    AppSettings::Read(content, warnings);
    EXPECT_EQ(warnings, std::vector<std::string>{"settings.json: privacy_policy_url is missing"});
}

}  // namespace
}  // namespace unstack
