#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace unstack::engine {

// Where the game's content comes from: a folder on the desktop, a preloaded virtual file system in
// the browser, a table in tests. Paths are relative, with '/' between folders ("levels/a.json").
class ContentSource {
public:
    virtual ~ContentSource() = default;
    // The text of a content file, or nothing when it is missing, unreadable or the path is not a
    // plain relative path inside the content.
    virtual std::optional<std::string> ReadText(std::string_view path) const = 0;

    // A relative path without "..", without a leading '/', without empty parts and without '\'.
    static bool IsSafePath(std::string_view path);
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
