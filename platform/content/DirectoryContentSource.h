#pragma once

#include <filesystem>

#include "engine/content/ContentSource.h"

namespace unstack::platform {

// Content read from a folder on disk. Paths that would leave the folder are refused.
class DirectoryContentSource : public engine::ContentSource {
public:
    explicit DirectoryContentSource(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> ReadText(std::string_view path) const override;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace unstack::platform
