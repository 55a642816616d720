#include "platform/content/DirectoryContentSource.h"

#include <fstream>

namespace unstack::platform {
namespace {

// True when `inner` is `outer` or lies below it; both are resolved paths.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator leaves an empty last part on the folder: it matches anything.
        if (o->empty() && std::next(o) == outer.end()) return true;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> DirectoryContentSource::ReadText(std::string_view path) const {
    return ReadBounded(path, kMaxFileBytes).text;
}

engine::ContentRead DirectoryContentSource::ReadBounded(std::string_view path, std::size_t maxBytes) const {
    engine::ContentRead read;
    read.fault = std::string(kMissing);
    if (!IsSafePath(path)) return read;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(root_, ec);
    if (ec) return read;
    // Resolved, so a symbolic link that leads out of the folder is seen for what it is.
    const std::filesystem::path file =
        std::filesystem::weakly_canonical(root / std::filesystem::path(std::string(path)), ec);
    if (ec) return read;
    if (!IsWithin(file, root)) {
        read.fault = "the file lies outside the content folder";
        return read;
    }
    if (!std::filesystem::is_regular_file(file, ec)) return read;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return read;
    if (size > maxBytes) {
        read.fault = TooLarge(size, maxBytes);
        return read;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return read;
    // Read no more than was measured, even if the file grows meanwhile.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.bad()) return read;
    text.resize(static_cast<std::size_t>(in.gcount()));
    read.text = std::move(text);
    read.fault.clear();
    return read;
}

}  // namespace unstack::platform
