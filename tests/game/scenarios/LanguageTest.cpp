#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Label.h"
#include "game/data/GamePrefs.h"
#include "game/popups/PausePopup.h"
#include "game/popups/PopupsManager.h"
#include "game/text/LocalizedText.h"
#include "game/text/Texts.h"
#include "tests/support/GameHarness.h"

namespace unstack::testing {
namespace {

constexpr const char* kLevel = "Canvas/TopBar/LevelText";
constexpr const char* kPopup = "Canvas/Popups/PausePopup/";

GameHarness::Options OnLevel2(std::vector<std::string> systemLanguages,
                              std::shared_ptr<engine::KeyValueStore> store = nullptr) {
    GameHarness::Options options;
    options.store = std::move(store);
    options.systemLanguages = std::move(systemLanguages);
    options.prepareStore = [](engine::KeyValueStore& s) {
        if (!s.HasKey(GamePrefs::LEVEL)) s.SetInt(GamePrefs::LEVEL, 2);
    };
    return options;
}

std::string TextAt(GameHarness& game, const std::string& path) {
    engine::Node* node = game.Scene().Find(path);
    auto* label = node != nullptr ? node->GetComponent<engine::Label>() : nullptr;
    return label != nullptr ? label->text : "<no label at " + path + ">";
}

// Whether the text holds a character of the CJK blocks (punctuation, kana, ideographs, forms).
bool HasCjk(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0) != 0xE0 || i + 2 >= text.size()) continue;  // only three-byte forms matter
        const char32_t c = (char32_t{lead & 0x0Fu} << 12) |
                           (char32_t{static_cast<unsigned char>(text[i + 1]) & 0x3Fu} << 6) |
                           char32_t{static_cast<unsigned char>(text[i + 2]) & 0x3Fu};
        if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF))
            return true;
    }
    return false;
}

void OpenPause(GameHarness& game) {
    game.Advance(2.0f, 0.25f);
    ASSERT_TRUE(game.Press("Canvas/TopBar/PauseButton"));
    ASSERT_TRUE(game.Popups().IsShowed<PausePopup>());
    game.Advance(0.5f);
}

struct SystemCase {
    std::vector<std::string> languages;
    const char* levelTitle;
};

// The system's languages, most preferred first, as a locale or a browser's list gives them: the
// first we have texts in wins, and English stands in for everything else.
TEST(Language, TheGameStartsInTheFirstOfTheSystemsLanguagesItHasTextsIn) {
    const SystemCase cases[] = {
        {{}, "Level 2"},
        {{"zh_CN.UTF-8"}, "关卡 2"},
        {{"en_US.UTF-8"}, "Level 2"},
        {{"C"}, "Level 2"},
        {{"fr-FR", "zh-Hans-CN", "en"}, "关卡 2"},
        {{"de", "ja"}, "Level 2"},
    };
    for (const auto& c : cases) {
        GameHarness game(OnLevel2(c.languages));
        EXPECT_EQ(TextAt(game, kLevel), c.levelTitle) << ::testing::PrintToString(c.languages);
        // Nothing is stored until the player chooses: the system may change its mind.
        EXPECT_FALSE(game.Store().HasKey(GamePrefs::LANGUAGE));
    }
}

// The switch in the pause popup changes every text on screen at once, the popup's own included,
// and the choice outlives the run: the next start keeps it against the system's language.
TEST(Language, TheSwitchChangesEveryTextAtOnceAndIsKeptOverTheSystemsLanguage) {
    auto store = std::make_shared<engine::MemoryStore>();
    {
        GameHarness game(OnLevel2({"zh_CN.UTF-8"}, store));
        OpenPause(game);
        ASSERT_EQ(TextAt(game, kLevel), "关卡 2");
        ASSERT_EQ(TextAt(game, std::string(kPopup) + "Title"), "暂停");
        ASSERT_EQ(TextAt(game, std::string(kPopup) + "LanguageButton/Pill/Name"), "中文");

        ASSERT_TRUE(game.Press(std::string(kPopup) + "LanguageButton"));

        EXPECT_EQ(TextAt(game, kLevel), "Level 2");
        EXPECT_EQ(TextAt(game, std::string(kPopup) + "Title"), "Pause");
        EXPECT_EQ(TextAt(game, std::string(kPopup) + "ContinueButton/Label"), "Continue");
        EXPECT_EQ(TextAt(game, std::string(kPopup) + "LanguageButton/Label"), "Language");
        EXPECT_EQ(TextAt(game, std::string(kPopup) + "LanguageButton/Pill/Name"), "English");
        EXPECT_TRUE(game.Popups().IsShowed<PausePopup>());  // the player stays in the popup
        EXPECT_EQ(store->GetInt(GamePrefs::LANGUAGE, -1), static_cast<int>(Language::en));
        EXPECT_TRUE(game.Log().Contains("Language: en"));
    }
    GameHarness again(OnLevel2({"zh_CN.UTF-8"}, store));
    EXPECT_EQ(TextAt(again, kLevel), "Level 2");
}

// Every view's text has its entry in the table (a key without one would show as written), and
// in English no Chinese character is left anywhere in the scene, hidden popups included.
TEST(Language, EveryTextOfTheSceneIsInTheTableAndEnglishShowsNoChinese) {
    GameHarness game(OnLevel2({"en_GB.UTF-8"}));
    const TextTable& table = game.Project().Resolve<Texts>().Table();
    std::size_t keyed = 0;
    for (const LocalizedText* text : game.Scene().FindComponents<LocalizedText>()) {
        if (text->Key.empty()) continue;
        ++keyed;
        EXPECT_TRUE(table.Has(text->Key))
            << text->GetNode().Path() << " shows the key \"" << text->Key << "\"";
    }
    EXPECT_GT(keyed, 30u);  // the walk reached the popups, not only the top bar
    for (const engine::Label* label : game.Scene().FindComponents<engine::Label>())
        EXPECT_FALSE(HasCjk(label->text)) << label->GetNode().Path() << ": " << label->text;
}

// In Chinese no label shows a key of the table as written, nor the English of one of its texts:
// every caption that names something went through the table.
TEST(Language, ChineseShowsNoKeyAndNoEnglishTextOfTheTable) {
    GameHarness game(OnLevel2({"zh_CN.UTF-8"}));
    const TextTable& table = game.Project().Resolve<Texts>().Table();
    for (const engine::Label* label : game.Scene().FindComponents<engine::Label>()) {
        if (label->text.empty()) continue;
        for (const std::string& key : table.Keys()) {
            const std::string english = table.Get(Language::en, key);
            EXPECT_NE(label->text, key) << label->GetNode().Path() << " shows a key";
            if (english != table.Get(Language::zh, key))
                EXPECT_NE(label->text, english) << label->GetNode().Path() << " is in English";
        }
    }
}

}  // namespace
}  // namespace unstack::testing
