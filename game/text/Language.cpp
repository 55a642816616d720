/*
 * Maps languages to codes and native names through one table, so a new language needs its row in
 * kNames as well as its place in kLanguages. System tags are reduced to a lowercase primary subtag
 * before the look-up, so the codes in the table must be lowercase.
 */
#include "game/text/Language.h"

#include <cctype>

namespace unstack {

namespace {

struct LanguageName {
    Language language;
    std::string_view code;
    std::string_view native;
};

constexpr std::array<LanguageName, kLanguages.size()> kNames{{
    {Language::en, "en", "English"},
    {Language::zh, "zh", "中文"},
}};

}  // namespace

std::string_view ToString(Language language) {
    for (const auto& name : kNames) {
        if (name.language == language) return name.code;
    }
    return "en";
}

std::optional<Language> LanguageFromString(std::string_view code) {
    for (const auto& name : kNames) {
        if (name.code == code) return name.language;
    }
    return std::nullopt;
}

std::optional<Language> LanguageOfTag(std::string_view tag) {
    // The primary subtag ends at the region, the script, the code set or the modifier.
    std::string primary;
    // "zh_CN.UTF-8" stops at '_' and leaves "zh"; "C" becomes "c", which matches no row. The cast
    // to unsigned char is needed because std::tolower is undefined for negative char values.
    for (const char c : tag) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        primary.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return LanguageFromString(primary);
}

Language LanguageOfSystem(const std::vector<std::string>& tags) {
    for (const auto& tag : tags) {
        if (const auto language = LanguageOfTag(tag)) return *language;
    }
    return Language::en;
}

std::string_view NativeName(Language language) {
    for (const auto& name : kNames) {
        if (name.language == language) return name.native;
    }
    return "English";
}

}  // namespace unstack
