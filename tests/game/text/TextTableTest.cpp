/*
 * Checks how the game picks its language and finds its texts. The first test maps system tags to a
 * language, the next group parses tables and fills in placeholders, and the last runs Texts on a
 * real bus and an in-memory store. Lookups degrade step by step: the wanted language, then
 * English, then the key itself. Parsing reports problems in a list of faults that the caller
 * passes in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/signals/SignalBus.h"
#include "engine/store/MemoryStore.h"
#include "game/data/GamePrefs.h"
#include "game/signals/TextSignals.h"
#include "game/text/Language.h"
#include "game/text/TextTable.h"
#include "game/text/Texts.h"
#include "tests/support/ShippedTexts.h"

using namespace unstack;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The tag is cut at "_", "-", "." or "@" and compared without regard to case. The whole first part
// has to match, so "zhx" is not Chinese.
TEST(Language, ASystemTagNamesALanguageByItsPrimarySubtag) {
    const struct {
        const char* tag;
        std::optional<Language> language;
    } cases[] = {
        {"zh_CN.UTF-8", Language::zh},
        {"zh-Hans", Language::zh},
        {"ZH-tw", Language::zh},
        {"zh", Language::zh},
        {"en_US.UTF-8", Language::en},
        {"en-GB", Language::en},
        {"en@quot", Language::en},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"fr_FR", std::nullopt},
        {"zhx", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageOfTag(c.tag), c.language) << c.tag;
    // The first tag that names a known language wins: "fr" is passed over, and "zh-CN" is taken
    // before "en" is reached.
    EXPECT_EQ(LanguageOfSystem({"fr", "zh-CN", "en"}), Language::zh);
    // When no entry names a known language, English is the default, as it is for an empty list.
    EXPECT_EQ(LanguageOfSystem({"de", "ja"}), Language::en);
    EXPECT_EQ(LanguageOfSystem({}), Language::en);
}

TEST(TextTable, ATextFallsBackToEnglishAndAMissingOneShowsItsKey) {
    std::vector<std::string> faults;
    const TextTable table = TextTable::Parse(R"({"texts": {
        "both": {"en": "Level {0}", "zh": "关卡 {0}"},
        "english_only": {"en": "Only here"},
        "odd": "not an object",
        "foreign": {"en": "Hi", "zh": "你好", "fr": "Salut"},
        "number": {"en": "One", "zh": 1}
    }})",
                                             faults);
    EXPECT_EQ(table.Format(Language::zh, "both", {"7"}), "关卡 7");
    EXPECT_EQ(table.Format(Language::en, "both", {"7"}), "Level 7");
    EXPECT_EQ(table.Get(Language::zh, "english_only"), "Only here");
    // A value of the wrong type counts as missing, so the number 1 gives way to the English text
    // and leaves two faults below.
    EXPECT_EQ(table.Get(Language::zh, "number"), "One");
    EXPECT_EQ(table.Get(Language::zh, "Try again"), "Try again");
    EXPECT_FALSE(table.Has("odd"));
    // Faults come in key order, not file order: "odd" is third in the file but reported last.
    EXPECT_THAT(faults, ElementsAre(R"(texts.json: "english_only" has no zh text)",
                                    R"(texts.json: "foreign": "fr" is no language of the game)",
                                    R"(texts.json: "number": the zh text is not a text)",
                                    R"(texts.json: "number" has no zh text)",
                                    R"(texts.json: "odd" is not an object of texts by language; left out)"));
}

TEST(TextTable, AFileThatIsNotATableLeavesItEmptyAndSaysWhy) {
    // Three ways to fail: broken JSON, a root that is no object, and a "texts" that is no object.
    // Each gives exactly one fault.
    for (const char* text : {"{", "[]", R"({"texts": []})"}) {
        std::vector<std::string> faults;
        const TextTable table = TextTable::Parse(text, faults);
        EXPECT_THAT(table.Keys(), IsEmpty()) << text;
        ASSERT_EQ(faults.size(), 1u) << text;
        EXPECT_THAT(faults[0], HasSubstr("every text shows its key"));
    }
}

// Numbers count from zero and may repeat or change order: with "5" and "2", "{1} of {0}" becomes
// "2 of 5". Whatever has no matching value, such as {2} with one argument, or is no number in
// braces, stays as written.
TEST(TextTable, PlaceholdersTakeTheirValuesByNumber) {
    const struct {
        const char* pattern;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"Combo x{0}", {"3"}, "Combo x3"}, {"{1} of {0}", {"5", "2"}, "2 of 5"},
        {"{0}{0}", {"ab"}, "abab"},        {"{2} stays", {"a"}, "{2} stays"},
        {"{x} {} {", {"a"}, "{x} {} {"},   {"（{0} 秒）", {"4"}, "（4 秒）"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextTable::Substitute(c.pattern, c.args), c.expected) << c.pattern;
}

// The shipped table: every text in both languages, read without a fault, with the same
// placeholders in each (a translation that drops {0} would hide the number).
TEST(TextTable, TheShippedTableHasEveryTextInBothLanguagesWithTheSamePlaceholders) {
    const TextTable table = unstack::testing::ShippedTexts::Table();
    const std::regex placeholder(R"(\{[0-9]+\})");
    const auto placeholders = [&placeholder](const std::string& text) {
        // A multiset ignores order, which translations may change, but keeps repeats: "{0}{0}"
        // differs from "{0}".
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    // Without any keys the loop below would pass without comparing anything.
    ASSERT_THAT(table.Keys(), ::testing::Not(IsEmpty()));
    for (const auto& key : table.Keys()) {
        EXPECT_EQ(placeholders(table.Get(Language::en, key)), placeholders(table.Get(Language::zh, key)))
            << key;
    }
    EXPECT_EQ(table.Format(Language::zh, "topbar.level", {"3"}), "关卡 3");
    EXPECT_EQ(table.Format(Language::zh, "combo.caption", {"2"}), "连击 x2");
    EXPECT_EQ(table.Format(Language::en, "topbar.level", {"3"}), "Level 3");
    EXPECT_EQ(table.Format(Language::en, "combo.caption", {"2"}), "Combo x2");
}

// Each test gets its own bus and store. The tests' Texts objects work on both and are destroyed
// before the fixture is.
struct TextsTest : ::testing::Test {
    engine::SignalBus bus;
    engine::MemoryStore store;
    int changes = 0;

    TextsTest() {
        // The counter subscribes before any Texts gets the bus, so an announcement made during
        // startup would be counted as well.
        bus.DeclareSignal<LanguageChangedSignal>();
        bus.Subscribe<LanguageChangedSignal>(
            std::function<void(const LanguageChangedSignal&)>([this](const auto&) { ++changes; }));
    }
    // Anything a test wants found in the store has to be written before this call. The bus is
    // handed over first, then the second Initialize follows.
    std::unique_ptr<Texts> Start(std::vector<std::string> system) {
        auto texts =
            std::make_unique<Texts>(unstack::testing::ShippedTexts::Table(), store, std::move(system));
        texts->Initialize(bus);
        texts->Initialize();
        return texts;
    }
};

TEST_F(TextsTest, AStoredChoiceBeatsTheSystemAndAnUnknownOneIsIgnored) {
    store.SetInt(GamePrefs::LANGUAGE, static_cast<int>(Language::en));
    EXPECT_EQ(Start({"zh_CN.UTF-8"})->Current(), Language::en);
    // 7 is no known language, so the choice falls to the system's tag, which gives Chinese.
    store.SetInt(GamePrefs::LANGUAGE, 7);
    EXPECT_EQ(Start({"zh_CN.UTF-8"})->Current(), Language::zh);
    EXPECT_EQ(store.GetInt(GamePrefs::LANGUAGE), 7);  // left for a later build that knows it
}

TEST_F(TextsTest, ChoosingStoresAndAnnouncesEvenTheLanguageAlreadyShown) {
    auto texts = Start({});
    // Starting with the default writes nothing, so a default is never mistaken for the player's
    // choice.
    EXPECT_FALSE(store.HasKey(GamePrefs::LANGUAGE));
    // Next() only names the language that would follow; the switch happens in SetLanguage.
    EXPECT_EQ(texts->Next(), Language::zh);

    texts->SetLanguage(texts->Next());
    EXPECT_EQ(texts->Get("pause.title"), "暂停");
    // The fallback of -1 keeps a missing key from passing for a language whose value is 0.
    EXPECT_EQ(store.GetInt(GamePrefs::LANGUAGE, -1), static_cast<int>(Language::zh));
    EXPECT_EQ(texts->Next(), Language::en);  // the switch goes round
    texts->SetLanguage(Language::zh);
    // One announcement for each SetLanguage call, the repeated one included, and none from
    // startup.
    EXPECT_EQ(changes, 2);
}

}  // namespace
