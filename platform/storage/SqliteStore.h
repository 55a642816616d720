#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "platform/storage/StoreCopy.h"

struct sqlite3;
struct sqlite3_stmt;

namespace unstack::platform {

// The player's store on disk: one SQLite table `prefs(key TEXT PRIMARY KEY, value INTEGER)`.
//
// - Every statement is prepared once at open and reused; keys only ever travel as bound
//   parameters.
// - WAL journal with synchronous=FULL: each write is its own transaction and is on disk when
//   SetInt returns, even across a power cut.
// - A file that is not a usable store (not a database, damaged, or a database of some other
//   shape) is never deleted or overwritten: it is renamed to `<name>.corrupt-<n>` beside the
//   original, logged once as an error, and a fresh store takes its place.
// - A stored value that is not an integer within 32 bits (only a hand-edited file has one) reads
//   as absent, with a warning, so the game's first read writes its default over it. Clamping
//   was rejected: it would turn a broken value into a plausible one, e.g. a huge coin balance.
// - Failures are never thrown: a failed SetInt is an error line; TrySetInt returns false and
//   leaves its reason in RefusalReason() without logging, so that a layer retrying it decides
//   what is worth a line; a failed read is logged and answers "absent" / the fallback.
// - A file removed while open (its folder deleted) is noticed at the next write: what the open
//   connection still holds is copied to a new file at the same path, creating the folder again,
//   and writes go there; while that cannot be done, writes are refused.
// - KeepCopy makes the last good copy (StoreCopy) on a worker thread. An unusable file found at
//   open is set aside and the copy, when whole, takes its place; an empty file (a zero-length
//   file with no log beside it: its contents never reached the disk) is unusable when a copy
//   exists, and a missing file beside a copy is a file lost. Only when the copy is unusable too
//   does a fresh store start. Each is one error line.
// - A symbolic link at the file's name (or a sidecar's) is never followed: it is set aside.
//
// Main thread only; one object per file per thread (several objects on one file are fine).
class SqliteStore final : public engine::KeyValueStore {
public:
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null when opening failed
        std::string error;                   // why it failed; empty on success
        std::filesystem::path setAside;      // where an unusable file was moved, if one was
        // Whole; or the file was unusable and the last good copy took its place; or neither was
        // whole and a fresh store started.
        engine::StoreOpening opening = engine::StoreOpening::Whole;
        explicit operator bool() const { return store != nullptr; }
    };

    // Opens or creates the store file, creating its directory when missing.
    static OpenResult Open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The same writes, telling whether they reached the disk; a refusal is not logged.
    bool TrySetInt(std::string_view key, std::int32_t value) override;
    bool TryDeleteKey(std::string_view key) override;
    bool TryDeleteAll() override;
    std::string RefusalReason() const override { return refusal_; }
    void KeepCopy() override;
    // Waits for a copy under way (tests and tools); whether the last one worked.
    bool WaitForCopy();

    const std::filesystem::path& File() const { return file_; }
    // Every key with its value, in key order, as the game would read them: a value that is not a
    // 32-bit integer reads as absent and is left out. For tools that show a whole store.
    std::vector<std::pair<std::string, std::int32_t>> Entries() const;

private:
    struct Statements;
    SqliteStore(std::filesystem::path file, sqlite3* db, std::unique_ptr<Statements> statements);

    // One attempt at opening `file` as it is. On failure `unusable` tells whether the file itself
    // is at fault (damaged or foreign) rather than the machine (permissions, locks, disk).
    static std::unique_ptr<SqliteStore> Connect(const std::filesystem::path& file, std::string& reason,
                                                bool& unusable);
    // With no usable file at `file` (set aside, or missing beside its copy): the last good copy in
    // its place, or a fresh store; the one line that says which, after `damaged`.
    static void Recover(const std::filesystem::path& file, const std::string& damaged, OpenResult& result);

    // The value of `key` when it is present and a valid 32-bit integer.
    bool Read(std::string_view key, std::int32_t& value) const;
    bool RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    // False when the file has gone from its path and cannot be made again there.
    bool Writable();
    // Copies the removed file's contents to a new one at the path and moves the connection to it.
    bool Reattach(std::string& reason);
    // Opens the file at the path again after Reattach closed the old connection.
    bool Reconnect(std::string& reason);
    // Keeps why a write failed.
    void WriteFailed(const std::string& text);

    std::filesystem::path file_;
    sqlite3* db_;  // null only between a failed Reattach and the next write
    std::unique_ptr<Statements> statements_;
    mutable std::set<std::string, std::less<>> warnedKeys_;  // out-of-range values, warned once
    std::string refusal_;                                    // why the last refused write was
    std::unique_ptr<StoreCopy> copy_;                        // its worker starts at the first copy
};

}  // namespace unstack::platform
