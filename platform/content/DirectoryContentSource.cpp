#include "platform/content/DirectoryContentSource.h"

#include <fstream>
#include <sstream>

namespace unstack::platform {

std::optional<std::string> DirectoryContentSource::ReadText(std::string_view path) const {
    if (!IsSafePath(path)) return std::nullopt;
    const std::filesystem::path file = root_ / std::filesystem::path(std::string(path));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace unstack::platform
