#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace unstack::platform {

// Opens the files the game writes in the player's data folder without following symbolic links.
// A link placed at one of their names would otherwise send the game's writes (events, reminders,
// the store) into whatever file it points at, with the player's rights. A link found there is
// never followed and never deleted: the link itself is renamed to the first free
// `<name>.link-<n>` beside it, with one warning that names where it pointed, and the game's own
// file takes its place. POSIX only; nothing here throws.
class DataFile {
public:
    // open(2) of `file` with O_NOFOLLOW and O_CLOEXEC added to `flags`. A link at the path is set
    // aside and the open tried once more. -1 with errno set on failure.
    static int Open(const std::filesystem::path& file, int flags, unsigned mode = 0644);

    // Sets aside a link standing at `file`; true when no link stands there afterwards (a missing
    // file is fine). For files opened by a library that follows links itself.
    static bool SetAsideLink(const std::filesystem::path& file);

    // The same for a SQLite database and the files SQLite keeps beside it (its log, its shared
    // memory, its journal), which SQLite opens on its own.
    static bool SetAsideDatabaseLinks(const std::filesystem::path& database);

    // Writes `text` as the whole of `file` (made or emptied first) and flushes it to the disk.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error);

    // Makes the folder `folder` inside the data folder, a link in its place set aside first.
    static bool MakeFolder(const std::filesystem::path& folder, std::string& error);

    // The name a link at `file` would be moved to: the first free `<file>.link-<n>`.
    static std::filesystem::path LinkAsideName(const std::filesystem::path& file);
};

}  // namespace unstack::platform
