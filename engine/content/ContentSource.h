#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace unstack::engine {

// A content file's text, or why there is none, as a reason that can follow "path: ".
struct ContentRead {
    std::optional<std::string> text;
    std::string fault;  // empty when `text` holds a value
};

// Where the game's content comes from: a folder on the desktop, a preloaded virtual file system in
// the browser, a table in tests. Paths are relative, with '/' between folders ("levels/a.json").
class ContentSource {
public:
    // What any one content file may hold, whatever its kind; each reader asks for less.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    virtual ~ContentSource() = default;
    // The text of a content file, or nothing when it is missing, unreadable, larger than
    // kMaxFileBytes or the path is not a plain relative path inside the content.
    virtual std::optional<std::string> ReadText(std::string_view path) const = 0;

    // The text of a content file of at most `maxBytes`. A source that keeps its files elsewhere
    // checks the size before it reads a byte; this one, for sources that hold their text in
    // memory already, reads and then measures.
    virtual ContentRead ReadBounded(std::string_view path, std::size_t maxBytes) const;

    // A relative path without "..", without a leading '/', without empty parts and without '\'.
    static bool IsSafePath(std::string_view path);

    // The reason for a file of `size` bytes past `maxBytes`.
    static std::string TooLarge(std::uintmax_t size, std::size_t maxBytes);
    static constexpr std::string_view kMissing = "the file is missing or cannot be read";
};

// Content held in memory, for tests and tools.
class MemoryContentSource : public ContentSource {
public:
    void Add(std::string path, std::string text) { files_[std::move(path)] = std::move(text); }
    std::optional<std::string> ReadText(std::string_view path) const override;

private:
    std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace unstack::engine
