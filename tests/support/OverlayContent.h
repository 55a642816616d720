#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentSource.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::testing {

// The game's own content with a few files replaced or removed, for a test that needs one
// configuration file to differ.
class OverlayContent : public engine::ContentSource {
public:
    OverlayContent() : base_(UNSTACK_CONTENT_DIR) {}

    // `text` in place of the file; nullopt: the file is missing.
    OverlayContent& With(std::string path, std::optional<std::string> text) {
        files_[std::move(path)] = std::move(text);
        return *this;
    }

    std::optional<std::string> ReadText(std::string_view path) const override {
        if (const auto it = files_.find(path); it != files_.end()) return it->second;
        return base_.ReadText(path);
    }

    static std::shared_ptr<OverlayContent> Make() { return std::make_shared<OverlayContent>(); }

private:
    platform::DirectoryContentSource base_;
    std::map<std::string, std::optional<std::string>, std::less<>> files_;
};

}  // namespace unstack::testing
