/*
 * Opens, writes and makes things in the data folder while moving symbolic links out of the way.
 * Open lets the kernel refuse a link and only then calls SetAsideLink, while MakeFolder and
 * SetAsideDatabaseLinks call it up front, because what follows them does not go through Open.
 * Write builds on Open. Failures come back as return values, with a log line or an error text.
 */
#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace unstack::platform {

namespace fs = std::filesystem;

namespace {

// lstat describes the link itself, where stat would describe its target and miss a dangling link.
// A path that cannot be examined counts as no link.
bool IsLink(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

// A name is free only when lstat finds nothing there, so a dangling link counts as taken: with
// .link-1 in use, the result is .link-2.
fs::path DataFile::LinkAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".link-" + std::to_string(n);
        struct stat st {};
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
    }
}

bool DataFile::SetAsideLink(const fs::path& file) {
    if (!IsLink(file)) return true;
    std::error_code ec;
    // Read before the move, while the link is still at this name, and used only in the messages;
    // if it cannot be read, the target is shown empty.
    const fs::path target = fs::read_symlink(file, ec);
    const fs::path aside = LinkAsideName(file);
    // rename(2) moves the link itself; whatever it points at is left as it is.
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        // Saved at once, since building the message may change errno.
        const int error = errno;
        engine::Log::Error(
            "Data file \"" + file.string() + "\" is a symbolic link (to \"" + target.string() +
            "\") and could not be moved aside: " + std::error_code(error, std::generic_category()).message() +
            "; nothing is written there");
        return false;
    }
    engine::Log::Warning("Data file \"" + file.string() + "\" was a symbolic link (to \"" + target.string() +
                         "\"); moved the link to \"" + aside.string() + "\" and wrote nothing through it");
    return true;
}

bool DataFile::SetAsideDatabaseLinks(const fs::path& database) {
    bool clear = SetAsideLink(database);
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        fs::path side = database;
        side += sidecar;
        // The call stands before clear so that one failure does not keep the remaining names from
        // being handled.
        clear = SetAsideLink(side) && clear;
    }
    return clear;
}

// The file is emptied in place, so a failure midway leaves it partly written; error is set only
// when false is returned.
bool DataFile::Write(const fs::path& file, std::string_view text, std::string& error) {
    const int fd = Open(file, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) {
        error =
            "cannot open " + file.string() + ": " + std::error_code(errno, std::generic_category()).message();
        return false;
    }
    std::size_t done = 0;
    bool written = true;
    while (written && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += static_cast<std::size_t>(n);
    }
    // The flush is part of success: true means fsync has accepted the data too.
    written = written && ::fsync(fd) == 0;
    if (!written)
        error = "cannot write " + file.string() + ": " +
                std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    return written;
}

bool DataFile::MakeFolder(const fs::path& folder, std::string& error) {
    if (!SetAsideLink(folder)) {
        error = folder.string() + " is a symbolic link that cannot be moved aside";
        return false;
    }
    std::error_code ec;
    // A folder that already exists is no error, so repeated calls succeed.
    fs::create_directories(folder, ec);
    if (ec) error = "cannot make " + folder.string() + ": " + ec.message();
    return !ec;
}

int DataFile::Open(const fs::path& file, int flags, unsigned mode) {
    const int safe = flags | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(file.c_str(), safe, static_cast<mode_t>(mode));
    // A link at the path (a dangling one too) is refused with ELOOP; it is moved and the game's
    // own file opened in its place.
    if (fd < 0 && errno == ELOOP && IsLink(file) && SetAsideLink(file)) {
        // Tried once, not in a loop: if another link has appeared by now, the caller gets -1. The
        // IsLink test above matters because ELOOP can also come from links in the parent folders,
        // which moving this name would not cure.
        fd = ::open(file.c_str(), safe, static_cast<mode_t>(mode));
    }
    return fd;
}

}  // namespace unstack::platform
