/*
 * Keeps a spare copy of a SQLite store and can put it back. Request, on the store's thread, raises
 * a flag under a mutex; the worker in Run sees it and calls Take, and the outcome travels back
 * through fields under the same mutex, to be logged later on the store's thread. Take and Restore
 * share one pattern: write a temporary file beside the target, flush it, rename it over the
 * target, flush the folder. A failure before the rename therefore leaves the target as it was.
 * Check applies the same test to a copy that Take applies before accepting one.
 */
#include "platform/storage/StoreCopy.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/storage/DataFile.h"

namespace unstack::platform {

namespace fs = std::filesystem;

namespace {

// How long SQLite keeps retrying a lock held by another connection before a call gives up with a
// busy error.
constexpr int kBusyTimeoutMs = 1000;

// Closes on scope exit; statements are finalized by their own owners first.
struct Connection {
    // May stay null, since sqlite3_close accepts null and does nothing.
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads errno when called, so it has to follow the failing call with no other system call between.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// SQLite usually hands back a connection even when opening fails. It is kept in `connection`, so
// Message can read the error from it and the destructor closes it.
int Open(const fs::path& file, int flags, Connection& connection) {
    const int rc = sqlite3_open_v2(file.c_str(), &connection.db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (connection.db != nullptr) {
        sqlite3_extended_result_codes(connection.db, 1);
        sqlite3_busy_timeout(connection.db, kBusyTimeoutMs);
    }
    return rc;
}

std::string Message(const Connection& connection, int rc) {
    return connection.db != nullptr ? sqlite3_errmsg(connection.db) : sqlite3_errstr(rc);
}

// Every page read, and the table the store keeps there.
bool Whole(sqlite3* db, std::string& reason) {
    // Stays null when the prepare fails; finalizing null is harmless, so one path serves both
    // outcomes.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text != nullptr ? text : "";
    }
    sqlite3_finalize(check);
    // No verdict means the check could not run at all, for instance on a file that is not a
    // database, so the reason comes from SQLite's own error.
    if (verdict.empty()) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    if (verdict != "ok") {
        reason = "integrity check: " + verdict;
        return false;
    }
    // Preparing is enough: SQLite resolves the table and both column names at that point, so the
    // statement is never stepped and an empty table passes.
    sqlite3_stmt* shape = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs LIMIT 0", -1, &shape, nullptr);
    sqlite3_finalize(shape);
    if (rc != SQLITE_OK) {
        reason = "no prefs table of ours: " + std::string(sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// fsync acts on the file, not on one descriptor's writes, so a fresh read-only descriptor also
// flushes what SQLite wrote through its own.
bool SyncFile(const fs::path& file, std::string& error) {
    Fd f{DataFile::Open(file, O_RDONLY)};
    if (f.fd < 0 || ::fsync(f.fd) != 0) {
        error = Errno("cannot flush " + file.string());
        return false;
    }
    return true;
}

// A renamed file's new name must reach the disk too.
void SyncFolder(const fs::path& file) {
    // A bare name such as `a.db` has an empty parent path, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // Best effort: the rename has already happened, so a failure here is not reported.
    if (dir.fd >= 0) ::fsync(dir.fd);
}

// Clears the way for a file of ours at `file`: a stale file is removed, a link refused (links are
// set aside, with their line, on the store's thread before a copy is asked for).
bool Clear(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec))) {
        error = "a symbolic link stands at " + file.string();
        return false;
    }
    // A file that is already missing is no error here; `ec` is set only when something is there
    // and cannot be removed.
    fs::remove(file, ec);
    if (ec) {
        error = "cannot remove " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool StoreCopy::Take(const fs::path& store, std::string& error) {
    const fs::path copy = FileFor(store);
    fs::path temporary = copy;
    temporary += ".tmp";
    // The journal must go as well: SQLite could take one left by an interrupted run for unfinished
    // work and roll it back into the new file.
    for (const char* suffix : {"", "-journal"}) {
        fs::path side = temporary;
        side += suffix;
        if (!Clear(side, error)) return false;
    }
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(copy, ec))) {
        error = "a symbolic link stands at " + copy.string();
        return false;
    }
    {
        Connection source;
        int rc = Open(store, SQLITE_OPEN_READONLY, source);
        if (rc != SQLITE_OK) {
            error = "cannot read " + store.string() + ": " + Message(source, rc);
            return false;
        }
        Connection target;
        rc = Open(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, target);
        if (rc != SQLITE_OK) {
            error = "cannot create " + temporary.string() + ": " + Message(target, rc);
            return false;
        }
        // One step reads the whole store in one read transaction: a consistent picture even while
        // the game goes on writing through its own connection.
        sqlite3_backup* backup = sqlite3_backup_init(target.db, "main", source.db, "main");
        if (backup == nullptr) {
            error = "cannot copy " + store.string() + ": " + sqlite3_errmsg(target.db);
            return false;
        }
        // -1 asks for all remaining pages at once. Success is SQLITE_DONE; SQLITE_OK would mean
        // pages are still left.
        rc = sqlite3_backup_step(backup, -1);
        // Runs even after a failed step, because it frees the backup handle, which must be gone
        // before the connections close.
        const int finished = sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE || finished != SQLITE_OK) {
            error =
                "cannot copy " + store.string() + ": " + sqlite3_errstr(rc != SQLITE_DONE ? rc : finished);
            return false;
        }
        // The copy is read alone, never beside a log of its own: an ordinary rollback file.
        if (sqlite3_exec(target.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            error = "cannot finish " + temporary.string() + ": " + sqlite3_errmsg(target.db);
            return false;
        }
        // The check reads the target, so it covers the very file about to be renamed.
        std::string reason;
        if (!Whole(target.db, reason)) {
            // A store damaged since it was opened must not replace the last good copy.
            error = "the store reads as damaged (" + reason + "); the previous copy is kept";
            return false;
        }
    }
    // Both connections closed with the block above, so SQLite has finished with the file before it
    // is flushed and renamed.
    if (!SyncFile(temporary, error)) return false;
    if (::rename(temporary.c_str(), copy.c_str()) != 0) {
        error = Errno("cannot rename " + temporary.string() + " to " + copy.string());
        return false;
    }
    SyncFolder(copy);
    return true;
}

bool StoreCopy::Check(const fs::path& copy, std::string& reason) {
    Connection connection;
    const int rc = Open(copy, SQLITE_OPEN_READONLY, connection);
    if (rc != SQLITE_OK) {
        reason = Message(connection, rc);
        return false;
    }
    return Whole(connection.db, reason);
}

// Duplicates the bytes instead of renaming the copy, so the copy survives a failed restore. It
// does not judge the contents; Check does.
bool StoreCopy::Restore(const fs::path& copy, const fs::path& store, std::string& error) {
    fs::path temporary = store;
    temporary += ".restore";
    DataFile::SetAsideLink(temporary);
    if (!Clear(temporary, error)) return false;
    {
        Fd in{DataFile::Open(copy, O_RDONLY)};
        if (in.fd < 0) {
            error = Errno("cannot read " + copy.string());
            return false;
        }
        // O_EXCL makes this fail if anything has appeared at the name since Clear.
        Fd out{DataFile::Open(temporary, O_WRONLY | O_CREAT | O_EXCL, 0644)};
        if (out.fd < 0) {
            error = Errno("cannot create " + temporary.string());
            return false;
        }
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = ::read(in.fd, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = Errno("cannot read " + copy.string());
                return false;
            }
            if (n == 0) break;
            // write may take only part of the buffer. With n = 65536 and a first write of 40000,
            // the next one sends 25536 bytes from offset 40000.
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(out.fd, buffer.data() + done, static_cast<std::size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                // Zero counts as failure too, otherwise the loop could spin without progress.
                if (w <= 0) {
                    error = Errno("cannot write " + temporary.string());
                    return false;
                }
                done += w;
            }
        }
        // Must come before the rename, or a power cut could leave the store's name on a file whose
        // contents never reached the disk.
        if (::fsync(out.fd) != 0) {
            error = Errno("cannot flush " + temporary.string());
            return false;
        }
    }
    if (::rename(temporary.c_str(), store.c_str()) != 0) {
        error = Errno("cannot rename " + temporary.string() + " to " + store.string());
        return false;
    }
    SyncFolder(store);
    return true;
}

StoreCopy::StoreCopy(fs::path store) : store_(std::move(store)) {}

// A copy already requested is still made, because Run leaves only when nothing is requested;
// destruction can therefore take as long as a copy.
StoreCopy::~StoreCopy() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard lock(mutex_);
    ReportFailure();
}

void StoreCopy::Request() {
    // Here, on the store's thread, where a line may be logged: the worker only refuses a link.
    const fs::path copy = FileFor(store_);
    DataFile::SetAsideLink(copy);
    DataFile::SetAsideDatabaseLinks(copy.string() + ".tmp");
    std::lock_guard lock(mutex_);
    ReportFailure();
    // A flag, not a queue: three requests during one running copy lead to a single further copy.
    requested_ = true;
    // The thread starts on the first request and is reused. It blocks on the mutex until this
    // method returns, then finds the flag already set.
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    wake_.notify_all();
}

bool StoreCopy::Wait() {
    std::unique_lock lock(mutex_);
    // Both flags matter: `requested_` covers a copy not yet begun, `busy_` one in progress.
    done_.wait(lock, [this] { return !requested_ && !busy_; });
    ReportFailure();
    return lastOk_;
}

// Called with the lock held, on the store's thread.
void StoreCopy::ReportFailure() {
    // Repeated failures give one warning; only a successful copy resets the flag in Run, so a
    // later failure is logged again.
    if (failure_.empty() || failureReported_) return;
    failureReported_ = true;
    engine::Log::Warning("The last good copy of the progress could not be made (" + failure_ +
                         "); the one made before stays");
}

void StoreCopy::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stop_; });
        if (!requested_) return;
        // Cleared before the copy starts, so a request arriving meanwhile sets it again and causes
        // another pass that picks up newer writes.
        requested_ = false;
        busy_ = true;
        // Take runs unlocked so that Request does not hold up the store's thread for the length of
        // a copy.
        lock.unlock();
        std::string error;
        const bool ok = Take(store_, error);
        lock.lock();
        busy_ = false;
        lastOk_ = ok;
        if (ok) {
            failure_.clear();
            failureReported_ = false;
        } else {
            failure_ = error;
        }
        done_.notify_all();
    }
}

}  // namespace unstack::platform
