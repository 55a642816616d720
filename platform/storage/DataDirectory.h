#pragma once

#include <filesystem>

namespace unstack::platform {

// Where the player's files live: an explicit directory (the app's --data-dir) when given, else
// $XDG_DATA_HOME/unstack, else $HOME/.local/share/unstack.
class DataDirectory {
public:
    // The store's file name inside the data directory.
    static constexpr const char* kStoreFileName = "prefs.db";

    // From the process environment. Empty when no directory can be found (no override, no
    // usable XDG_DATA_HOME and no HOME); the caller reports that.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDirectory = {});

    // The same rule with the environment passed in; null or empty means unset.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitDirectory,
                                         const char* xdgDataHome, const char* home);

    static std::filesystem::path StoreFile(const std::filesystem::path& dataDirectory) {
        return dataDirectory / kStoreFileName;
    }
};

}  // namespace unstack::platform
