#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentSource.h"
#include "game/data/AppSettings.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack {
namespace {

TEST(AppSettings, TheShippedSettingsGiveAWebAddressForThePrivacyPolicy) {
    platform::DirectoryContentSource content(UNSTACK_CONTENT_DIR);
    std::vector<std::string> warnings;
    const AppSettings settings = AppSettings::Read(content, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(settings.PrivacyPolicyUrl.rfind("https://", 0), 0u) << settings.PrivacyPolicyUrl;
}

TEST(AppSettings, AnythingButAWebAddressIsRefusedWithAWarningAndLeavesTheLinkEmpty) {
    struct Case {
        const char* name;
        const char* file;  // null: no file at all
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"not JSON", "{ privacy"},
        {"not an object", "[\"https://a.example\"]"},
        {"member missing", "{}"},
        {"not text", "{\"privacy_policy_url\": 7}"},
        {"a local file", "{\"privacy_policy_url\": \"file:///etc/passwd\"}"},
        {"an option for the opener", "{\"privacy_policy_url\": \"--help\"}"},
        {"another scheme", "{\"privacy_policy_url\": \"javascript:alert(1)\"}"},
    };
    for (const Case& c : cases) {
        engine::MemoryContentSource content;
        if (c.file != nullptr) content.Add(AppSettings::kFile, c.file);
        std::vector<std::string> warnings;
        const AppSettings settings = AppSettings::Read(content, warnings);
        EXPECT_TRUE(settings.PrivacyPolicyUrl.empty()) << c.name;
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].find(AppSettings::kFile), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace unstack
