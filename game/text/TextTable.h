#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/text/Language.h"

namespace unstack::engine {
class ContentSource;
}

namespace unstack {

// Every text the player sees, in every language, as authored in "texts.json": an object "texts"
// whose members are the keys, each an object with one text per language code:
//
//   "topbar.level": {"en": "Level {0}", "zh": "关卡 {0}"}
//
// `{0}`, `{1}` ... stand for the values the caller passes (a level number, a count). Adding a
// text is one member there and a Get or a LocalizedText with its key here; the browser's glyph
// atlas picks up its characters by itself.
class TextTable {
public:
    static constexpr const char* kFile = "texts.json";
    static constexpr std::size_t kMaxTextBytes = 512u << 10;

    // A missing or malformed file leaves the table empty; an entry that is not an object of texts
    // is left out, and one that lacks a language keeps what it has (Get falls back to English).
    // Each fault is one line in `faults`, naming the file and the reason.
    static TextTable Read(const engine::ContentSource& content, std::vector<std::string>& faults);
    static TextTable Parse(std::string_view text, std::vector<std::string>& faults);

    // The text of `key` in `language`; the English one when that language has none; the key
    // itself when the table has no such text at all, so a missing text shows and is not blank.
    std::string Get(Language language, std::string_view key) const;
    bool Has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
    // The text of `key` with `{i}` replaced by args[i].
    std::string Format(Language language, std::string_view key, const std::vector<std::string>& args) const;

    // `{i}` in `pattern` replaced by args[i]; a placeholder without a value stays as written.
    static std::string Substitute(std::string_view pattern, const std::vector<std::string>& args);

    // Every key, in order; and every text of every language (the glyph atlas must hold them all).
    std::vector<std::string> Keys() const;
    std::vector<std::string> AllTexts() const;

private:
    using Entry = std::array<std::string, kLanguages.size()>;  // by Language; empty: not written
    std::map<std::string, Entry, std::less<>> texts_;
};

}  // namespace unstack
