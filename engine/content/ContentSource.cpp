/*
 * Vets content paths and reads text under a size limit, giving a reason on failure. The bounded
 * read goes through the virtual ReadText, whose in-memory version vets the path before its lookup.
 */
#include "engine/content/ContentSource.h"

#include <cstdint>

namespace unstack::engine {

bool ContentSource::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // `<=` lets a trailing slash yield one last empty part: "levels/" has size 7, start reaches 7,
    // and the path is refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ContentSource::TooLarge(std::uintmax_t size, std::size_t maxBytes) {
    return "the file is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " this kind of file may hold";
}

ContentRead ContentSource::ReadBounded(std::string_view path, std::size_t maxBytes) const {
    ContentRead read;
    read.text = ReadText(path);
    if (!read.text) {
        read.fault = std::string(kMissing);
    } else if (read.text->size() > maxBytes) {
        // Build the reason before the reset, which discards the size; exactly maxBytes still
        // passes.
        read.fault = TooLarge(read.text->size(), maxBytes);
        read.text.reset();
    }
    return read;
}

std::optional<std::string> MemoryContentSource::ReadText(std::string_view path) const {
    if (!IsSafePath(path)) return std::nullopt;
    // The map's std::less<> finds a string_view without building a std::string.
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace unstack::engine
