/*
 * Loads the texts from JSON and looks them up by key and language. Read fetches the file within
 * its size limit and hands it to Parse, which checks entry by entry, so one bad entry costs only
 * itself and adds a line to the faults. Format is Get followed by Substitute.
 */
#include "game/text/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"

namespace unstack {

namespace {

// The enum value is the index into Entry, so the values must run from 0 without gaps.
std::size_t IndexOf(Language language) {
    return static_cast<std::size_t>(language);
}

}  // namespace

TextTable TextTable::Read(const engine::ContentSource& content, std::vector<std::string>& faults) {
    const auto text = content.ReadBounded(kFile, kMaxTextBytes);
    if (!text.text) {
        const bool missing = text.fault == engine::ContentSource::kMissing;
        faults.push_back(std::string(kFile) + ": " + (missing ? "the file is missing" : text.fault) +
                         "; every text shows its key");
        return {};
    }
    return Parse(*text.text, faults);
}

TextTable TextTable::Parse(std::string_view text, std::vector<std::string>& faults) {
    TextTable table;
    const std::string file = kFile;
    const engine::JsonParse parsed = engine::ParseJson(text);
    if (!parsed.Ok()) {
        faults.push_back(file + ": " + parsed.fault + "; every text shows its key");
        return table;
    }
    const nlohmann::json& json = parsed.value;
    // The end iterator stands both for a root that is not an object and for a missing "texts"
    // member, so one test covers the two.
    const auto texts = json.is_object() ? json.find("texts") : json.end();
    if (texts == json.end() || !texts->is_object()) {
        faults.push_back(file + ": expected an object with a \"texts\" object; every text shows its key");
        return table;
    }
    for (const auto& [key, item] : texts->items()) {
        const std::string where = file + ": \"" + engine::EscapeForLine(key) + "\"";
        if (!item.is_object()) {
            faults.push_back(where + " is not an object of texts by language; left out");
            continue;
        }
        Entry entry;
        for (const auto& [code, value] : item.items()) {
            const auto language = LanguageFromString(code);
            if (!language) {
                faults.push_back(where + ": \"" + engine::EscapeForLine(code) +
                                 "\" is no language of the game");
            } else if (!value.is_string()) {
                faults.push_back(where + ": the " + code + " text is not a text");
            } else {
                entry[IndexOf(*language)] = value.get<std::string>();
            }
        }
        // A text written as "" is reported like one that is absent, because an empty string is how
        // Entry marks a text not written. The entry is still stored.
        for (const Language language : kLanguages) {
            if (entry[IndexOf(language)].empty())
                faults.push_back(where + " has no " + std::string(ToString(language)) + " text");
        }
        table.texts_.emplace(key, std::move(entry));
    }
    return table;
}

std::string TextTable::Get(Language language, std::string_view key) const {
    // The map's std::less<> lets find take the string_view without building a std::string.
    const auto it = texts_.find(key);
    if (it == texts_.end()) return std::string(key);
    const std::string& text = it->second[IndexOf(language)];
    return text.empty() ? it->second[IndexOf(Language::en)] : text;
}

std::string TextTable::Format(Language language, std::string_view key,
                              const std::vector<std::string>& args) const {
    return Substitute(Get(language, key), args);
}

// Scans the pattern once and copies what is no placeholder. Inserted values are not scanned again,
// so a value that itself contains "{0}" appears as it is.
std::string TextTable::Substitute(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i + 1);
            // Accepts one or two characters between the braces: in "Level {0}" the brace is at 6
            // and its close at 8, a distance of 2. "{}" and "{100}" are copied as written.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
                const std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool number = true;
                std::size_t index = 0;
                for (const char c : digits) {
                    if (c < '0' || c > '9') number = false;
                    // For a character that is no digit this gives a meaningless index, but number
                    // is false by then and the index is not used.
                    index = index * 10 + static_cast<std::size_t>(c - '0');
                }
                if (number && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only one character is copied before the scan goes on, so in "{{0}" the first brace is
        // kept and the "{0}" after it is still replaced.
        out.push_back(pattern[i]);
        ++i;
    }
    return out;
}

std::vector<std::string> TextTable::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : texts_) keys.push_back(key);
    return keys;
}

std::vector<std::string> TextTable::AllTexts() const {
    std::vector<std::string> all;
    for (const auto& [key, entry] : texts_) {
        for (const auto& text : entry) {
            if (!text.empty()) all.push_back(text);
        }
    }
    return all;
}

}  // namespace unstack
