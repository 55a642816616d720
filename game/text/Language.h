#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace unstack {

// The languages the game's texts are written in. The value is what the player's choice is stored
// as, so the order never changes; a new language goes at the end.
enum class Language { en = 0, zh = 1 };

inline constexpr std::array kLanguages{Language::en, Language::zh};

// The name table: the code the text table keys its texts by ("en", "zh"), both ways.
std::string_view ToString(Language language);
std::optional<Language> LanguageFromString(std::string_view name);

// The language a system tag asks for: a locale ("zh_CN.UTF-8", "en_GB") or a page's language
// ("zh-Hans", "en-US"), by its primary subtag, any case. None for one we have no texts in ("fr",
// "C", "POSIX", "").
std::optional<Language> LanguageOfTag(std::string_view tag);
// The first of the system's tags, most preferred first, that we have texts in; English when none is.
Language LanguageOfSystem(const std::vector<std::string>& tags);

// The language's own name, as the switch shows it ("English", "中文").
std::string_view NativeName(Language language);

}  // namespace unstack
