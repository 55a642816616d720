/*
 * Forwards each call to the wrapped store and brackets the changes with journal lines written
 * through Note, while reads pass straight through without a trace. The order is what gives the
 * journal its meaning: the first line must be out before the store is touched, and the second only
 * after it has returned.
 */
#include "app/tool/StoreJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/storage/DataFile.h"

namespace unstack::tool {

std::unique_ptr<StoreJournal> StoreJournal::Open(const std::filesystem::path& file,
                                                 engine::KeyValueStore& store, std::string& error) {
    // O_APPEND keeps the lines of earlier runs and adds after them; O_CREAT starts the file when
    // there is none.
    const int fd = platform::DataFile::Open(file, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        error = "cannot open the journal " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The journal now owns the
    // descriptor, but holds the store by reference, so the store must outlive it.
    return std::unique_ptr<StoreJournal>(new StoreJournal(fd, store));
}

StoreJournal::~StoreJournal() {
    ::close(fd_);
}

void StoreJournal::Note(std::string_view line) {
    // One call per line: O_APPEND keeps it whole against a kill between calls. A journal that
    // cannot be written only makes the later check fail; the game goes on.
    std::string text(line);
    // The line end joins the same buffer, so text and newline leave in one call.
    text += '\n';
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        // An interrupted call is repeated and a short one continues after the `done` bytes already
        // written; another failure drops the rest of the line.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

bool StoreJournal::HasKey(std::string_view key) const {
    return store_.HasKey(key);
}

std::int32_t StoreJournal::GetInt(std::string_view key, std::int32_t fallback) const {
    return store_.GetInt(key, fallback);
}

void StoreJournal::SetInt(std::string_view key, std::int32_t value) {
    const std::string what = std::string(key) + " " + std::to_string(value);
    Note("write " + what);
    store_.SetInt(key, value);
    Note("done " + what);
}

void StoreJournal::DeleteKey(std::string_view key) {
    Note("delete " + std::string(key));
    store_.DeleteKey(key);
    Note("deleted " + std::string(key));
}

void StoreJournal::DeleteAll() {
    Note("clear");
    store_.DeleteAll();
    Note("cleared");
}

bool StoreJournal::TrySetInt(std::string_view key, std::int32_t value) {
    const std::string what = std::string(key) + " " + std::to_string(value);
    Note("write " + what);
    const bool written = store_.TrySetInt(key, value);
    // A refusal of 5 for the key "coins" reads "write coins 5", then "refused coins 5".
    Note((written ? "done " : "refused ") + what);
    return written;
}

bool StoreJournal::TryDeleteKey(std::string_view key) {
    Note("delete " + std::string(key));
    const bool deleted = store_.TryDeleteKey(key);
    Note((deleted ? "deleted " : "refused ") + std::string(key));
    return deleted;
}

void StoreJournal::KeepCopy() {
    // No second line follows, so "copy" tells only that a copy was asked for.
    Note("copy");
    store_.KeepCopy();
}

bool StoreJournal::TryDeleteAll() {
    Note("clear");
    const bool cleared = store_.TryDeleteAll();
    Note(cleared ? "cleared" : "refused");
    return cleared;
}

}  // namespace unstack::tool
