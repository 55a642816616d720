#pragma once

#include <filesystem>

#include "engine/content/ContentSource.h"

namespace unstack::platform {

// Content read from a folder on disk. A path is resolved, symbolic links and all, before it is
// opened: whatever would leave the folder is refused, even through a link inside it. A file's size
// is checked before a byte of it is read.
class DirectoryContentSource : public engine::ContentSource {
public:
    explicit DirectoryContentSource(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> ReadText(std::string_view path) const override;
    engine::ContentRead ReadBounded(std::string_view path, std::size_t maxBytes) const override;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace unstack::platform
