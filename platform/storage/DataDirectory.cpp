/*
 * Picks the data directory from the first usable source, without creating it or checking that it
 * exists.
 */
#include "platform/storage/DataDirectory.h"

#include <cstdlib>

namespace unstack::platform {

namespace fs = std::filesystem;

// getenv gives null for an unset variable, which the other overload accepts.
fs::path DataDirectory::Resolve(const fs::path& explicitDirectory) {
    return Resolve(explicitDirectory, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path DataDirectory::Resolve(const fs::path& explicitDirectory, const char* xdgDataHome,
                                const char* home) {
    // Taken as given, even when relative, and without "unstack" appended.
    if (!explicitDirectory.empty()) return explicitDirectory;
    // The base-directory rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome != nullptr && *xdgDataHome != '\0') {
        const fs::path base(xdgDataHome);
        // "/srv/data" gives "/srv/data/unstack"; "data" falls through to HOME.
        if (base.is_absolute()) return base / "unstack";
    }
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "unstack";
    return {};
}

}  // namespace unstack::platform
