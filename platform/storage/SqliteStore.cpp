#include "platform/storage/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/SqliteLimits.h"

namespace unstack::platform {

using engine::Log;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kEntriesSql = "SELECT key, value FROM prefs ORDER BY key";
constexpr const char* kDeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM prefs";
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)";

// Short waits only: the file is ours, and the game's thread must not stall for long. A lock held
// longer is a refused write, which the game keeps and retries later.
constexpr int kBusyTimeoutMs = 250;

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Finalizes on scope exit; used for the one-off statements of opening.
struct OneOff {
    sqlite3_stmt* statement = nullptr;
    ~OneOff() { sqlite3_finalize(statement); }
};

// Resets a reused statement on scope exit, so it never holds a read transaction open (other
// connections' commits stay visible) and never keeps a pointer to a caller's key.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Damage and foreign files are the store's to set aside; anything else (permissions, locks,
// a full disk) is a condition of the machine, and the file must be left alone.
bool IsUnusableFile(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Lower(const unsigned char* text) {
    std::string result;
    if (text == nullptr) return result;
    for (const unsigned char* c = text; *c != 0; ++c) {
        result.push_back(static_cast<char>((*c >= 'A' && *c <= 'Z') ? *c - 'A' + 'a' : *c));
    }
    return result;
}

// Binds the key as text of its exact length. An empty view may carry no pointer at all, which
// SQLite would bind as NULL, so it is pointed at an empty string instead.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
    if (key.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    const char* text = key.data() != nullptr ? key.data() : "";
    return sqlite3_bind_text(statement, 1, text, static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs a fixed statement to its end; the first column of the first row goes to `firstRow`.
int RunFixed(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    OneOff once;
    int rc = sqlite3_prepare_v2(db, sql, -1, &once.statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(once.statement)) == SQLITE_ROW) {
        if (first && firstRow != nullptr) *firstRow = Lower(sqlite3_column_text(once.statement, 0));
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

enum class Shape { Empty, Ours, Foreign, WrongTable };

// Whether the file holds our table, nothing at all, or something else.
int ReadShape(sqlite3* db, Shape& shape) {
    OneOff columns;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &columns.statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool keyOk = false;
    bool valueOk = false;
    int count = 0;
    while ((rc = sqlite3_step(columns.statement)) == SQLITE_ROW) {
        ++count;
        // Columns of table_info: cid, name, type, notnull, dflt_value, pk.
        const std::string name = Lower(sqlite3_column_text(columns.statement, 1));
        const std::string type = Lower(sqlite3_column_text(columns.statement, 2));
        const int pk = sqlite3_column_int(columns.statement, 5);
        if (name == "key") keyOk = type == "text" && pk == 1;
        if (name == "value") valueOk = type == "integer" && pk == 0;
    }
    if (rc != SQLITE_DONE) return rc;
    if (count > 0) {
        shape = (count == 2 && keyOk && valueOk) ? Shape::Ours : Shape::WrongTable;
        return SQLITE_OK;
    }
    // No table of ours: fine for a fresh file, but a database holding anything else belongs to
    // some other program and is not written into.
    std::string others;
    rc = RunFixed(db, "SELECT count(*) FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'", &others);
    if (rc != SQLITE_OK) return rc;
    shape = others == "0" ? Shape::Empty : Shape::Foreign;
    return SQLITE_OK;
}

// The first free `<file>.corrupt-<n>`, sidecars included, so an earlier set-aside is never hit.
fs::path SetAsideName(const fs::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate = file;
        candidate += ".corrupt-" + std::to_string(n);
        bool taken = fs::exists(candidate, ec);
        for (const char* sidecar : kSidecars) {
            fs::path side = candidate;
            side += sidecar;
            taken = taken || fs::exists(side, ec);
        }
        if (!taken) return candidate;
    }
}

// Moves the file and its sidecars out of the way. A stale journal left at the old name would
// be replayed into the fresh store, so it goes too.
bool SetAside(const fs::path& file, fs::path& aside, std::string& error) {
    aside = SetAsideName(file);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* sidecar : kSidecars) {
        fs::path from = file;
        from += sidecar;
        if (!fs::exists(from, ec)) continue;
        fs::path to = aside;
        to += sidecar;
        fs::rename(from, to, ec);
        if (ec) {
            error = "moved the file but not " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// A file with nothing in it and no log beside it: its contents never reached the disk, or were
// cut off. (In WAL mode a young store may be an empty file with everything in its log.)
bool EmptyFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)) || fs::file_size(file, ec) != 0 || ec)
        return false;
    fs::path wal = file;
    wal += "-wal";
    const auto walSize = fs::file_size(wal, ec);
    return ec || walSize == 0;
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

struct SqliteStore::Statements {
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;

    ~Statements() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
    }
};

SqliteStore::SqliteStore(fs::path file, sqlite3* db, std::unique_ptr<Statements> statements)
    : file_(std::move(file)), db_(db), statements_(std::move(statements)) {}

SqliteStore::~SqliteStore() {
    copy_.reset();        // a copy asked for is made first, from the file as the last write left it
    statements_.reset();  // statements first, or the connection refuses to close
    sqlite3_close(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::Connect(const fs::path& file, std::string& reason, bool& unusable) {
    unusable = false;
    sqlite3* db = nullptr;
    auto statements = std::make_unique<Statements>();
    // Closes the connection on every early return; statements go before the connection.
    struct Guard {
        sqlite3*& db;
        std::unique_ptr<Statements>& statements;
        ~Guard() {
            if (db != nullptr) {
                statements.reset();
                sqlite3_close(db);
            }
        }
    } guard{db, statements};

    auto failed = [&](int rc) {
        unusable = IsUnusableFile(rc);
        reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return nullptr;
    };

    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Until the file has proved to be ours, closing must not checkpoint: that would copy a log
    // beside a damaged file into it and delete the log, destroying what we mean to set aside.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Reads every page: garbage, truncation and damage all show up here rather than later, in
    // the middle of a game.
    std::string check;
    rc = RunFixed(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return failed(rc);
    if (check != "ok") {
        unusable = true;
        reason = "integrity check: " + check;
        return nullptr;
    }

    Shape shape = Shape::Empty;
    rc = ReadShape(db, shape);
    if (rc != SQLITE_OK) return failed(rc);
    if (shape == Shape::Foreign || shape == Shape::WrongTable) {
        unusable = true;
        reason = shape == Shape::Foreign ? "a database of another kind, without a prefs table"
                                         : "its prefs table has the wrong columns";
        return nullptr;
    }

    std::string mode;
    rc = RunFixed(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return failed(rc);
    if (mode != "wal") {
        // Some file systems cannot share memory between processes; the store still works.
        Log::Warning("Store file " + Quoted(file) + " could not use the WAL journal; using " + mode);
    }
    // With WAL, FULL syncs the log at every commit: a value is on disk when its write returns.
    rc = RunFixed(db, "PRAGMA synchronous=FULL");
    if (rc != SQLITE_OK) return failed(rc);
    for (const char* limit : kWalLimitsSql) {
        rc = RunFixed(db, limit);
        if (rc != SQLITE_OK) return failed(rc);
    }
    rc = RunFixed(db, kCreateSql);
    if (rc != SQLITE_OK) return failed(rc);

    const std::pair<const char*, sqlite3_stmt**> all[] = {{kSelectSql, &statements->select},
                                                          {kUpsertSql, &statements->upsert},
                                                          {kDeleteSql, &statements->remove},
                                                          {kDeleteAllSql, &statements->removeAll}};
    for (const auto& [sql, target] : all) {
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3* owned = std::exchange(db, nullptr);
    return std::unique_ptr<SqliteStore>(new SqliteStore(file, owned, std::move(statements)));
}

SqliteStore::OpenResult SqliteStore::Open(const fs::path& file) {
    OpenResult result;
    std::error_code ec;
    const fs::path directory = file.parent_path();
    if (!directory.empty() && !fs::is_directory(directory, ec)) {
        fs::create_directories(directory, ec);
        if (ec) {
            result.error = "Could not create the store directory " + Quoted(directory) + ": " + ec.message();
            Log::Error(result.error);
            return result;
        }
    }
    // SQLite refuses a link at the file's own name, but would follow one at its log's.
    DataFile::SetAsideDatabaseLinks(file);
    DataFile::SetAsideLink(StoreCopy::FileFor(file));

    std::string reason;
    bool unusable = false;
    const bool copied = fs::exists(StoreCopy::FileFor(file), ec);
    if (copied && !fs::exists(fs::symlink_status(file, ec))) {
        // The copy is made from the file, so the file was there: it was lost (a start killed
        // between setting a damaged file aside and putting the copy in its place, say).
        Recover(file, "Store file " + Quoted(file) + " is missing", result);
        return result;
    }
    if (copied && EmptyFile(file)) {
        // Progress was stored once (there is a copy of it), so an empty file is a store that lost it.
        unusable = true;
        reason = "the file is empty";
    } else {
        result.store = Connect(file, reason, unusable);
        if (result.store) return result;
    }

    if (!unusable) {
        result.error = "Could not open the store file " + Quoted(file) + ": " + reason;
        Log::Error(result.error);
        return result;
    }

    std::string moveError;
    fs::path aside;
    if (!SetAside(file, aside, moveError)) {
        result.error = "Store file " + Quoted(file) + " is not a usable store (" + reason +
                       ") and could not be set aside: " + moveError;
        Log::Error(result.error);
        return result;
    }
    result.setAside = aside;
    Recover(file,
            "Store file " + Quoted(file) + " is not a usable store (" + reason + "); moved it to " +
                Quoted(aside),
            result);
    return result;
}

void SqliteStore::Recover(const fs::path& file, const std::string& damaged, OpenResult& result) {
    const fs::path copy = StoreCopy::FileFor(file);
    std::error_code ec;
    std::string lost = "; there is no last good copy to recover from";
    if (fs::exists(copy, ec)) {
        std::string why;
        bool unusable = false;
        if (StoreCopy::Check(copy, why) && StoreCopy::Restore(copy, file, why)) {
            result.store = Connect(file, why, unusable);
            if (result.store) {
                result.opening = engine::StoreOpening::RestoredFromCopy;
                Log::Error(damaged + "; recovered the progress from its last good copy " + Quoted(copy));
                return;
            }
            // What was restored is the copy's own bytes; the copy is set aside below.
            for (const char* sidecar : {"", "-wal", "-shm", "-journal"})
                fs::remove(file.string() + sidecar, ec);
        }
        fs::path copyAside;
        std::string moveError;
        lost = "; its last good copy " + Quoted(copy) + " is not usable either (" + why + ")";
        lost += SetAside(copy, copyAside, moveError) ? ", moved it to " + Quoted(copyAside)
                                                     : " and it could not be set aside: " + moveError;
    }
    result.opening = engine::StoreOpening::StartedFresh;
    std::string fresh;
    bool unusable = false;
    result.store = Connect(file, fresh, unusable);
    if (!result.store) {
        result.error = damaged + lost + "; could not create a fresh store file: " + fresh;
        Log::Error(result.error);
        return;
    }
    Log::Error(damaged + lost + "; started a fresh store: the progress is lost");
}

void SqliteStore::KeepCopy() {
    if (!copy_) copy_ = std::make_unique<StoreCopy>(file_);
    copy_->Request();
}

bool SqliteStore::WaitForCopy() {
    return !copy_ || copy_->Wait();
}

std::vector<std::pair<std::string, std::int32_t>> SqliteStore::Entries() const {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    if (db_ == nullptr) return entries;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kEntriesSql, -1, &statement, nullptr) != SQLITE_OK) {
        Log::Error(std::string("Store listing failed: ") + sqlite3_errmsg(db_));
        sqlite3_finalize(statement);
        return entries;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        if (key == nullptr || sqlite3_column_type(statement, 1) != SQLITE_INTEGER ||
            value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            continue;
        entries.emplace_back(key, static_cast<std::int32_t>(value));
    }
    sqlite3_finalize(statement);
    return entries;
}

bool SqliteStore::Read(std::string_view key, std::int32_t& value) const {
    if (db_ == nullptr) return false;
    sqlite3_stmt* statement = statements_->select;
    ResetOnExit reset{statement};
    int rc = BindKey(statement, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("Store read of key " + Quoted(key) + " failed: " + sqlite3_errmsg(db_));
        return false;
    }
    const sqlite3_int64 stored = sqlite3_column_int64(statement, 0);
    const bool isInt = sqlite3_column_type(statement, 0) == SQLITE_INTEGER;
    if (!isInt || stored < std::numeric_limits<std::int32_t>::min() ||
        stored > std::numeric_limits<std::int32_t>::max()) {
        if (warnedKeys_.insert(std::string(key)).second) {
            Log::Warning("Store value of key " + Quoted(key) + " in " + Quoted(file_) +
                         " is not a 32-bit integer; reading it as absent");
        }
        return false;
    }
    value = static_cast<std::int32_t>(stored);
    return true;
}

bool SqliteStore::HasKey(std::string_view key) const {
    std::int32_t value = 0;
    return Read(key, value);
}

std::int32_t SqliteStore::GetInt(std::string_view key, std::int32_t fallback) const {
    std::int32_t value = fallback;
    return Read(key, value) ? value : fallback;
}

void SqliteStore::WriteFailed(const std::string& text) {
    refusal_ = text;
}

bool SqliteStore::Writable() {
    std::string reason;
    if (db_ == nullptr) {
        // A copy was made but could not be opened: it stands at the path, so opening is tried again.
        if (Reconnect(reason)) return true;
        WriteFailed("Store file " + Quoted(file_) + " cannot be opened again: " + reason);
        return false;
    }
    int moved = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved == 0)
        return true;
    if (Reattach(reason)) {
        Log::Warning("Store file " + Quoted(file_) +
                     " was removed while open; wrote what it held to a new file");
        return true;
    }
    WriteFailed("Store file " + Quoted(file_) +
                " was removed while open and cannot be made again: " + reason);
    return false;
}

bool SqliteStore::Reattach(std::string& reason) {
    std::error_code ec;
    if (fs::exists(file_, ec)) {
        // Someone else's file now stands there; it is not ours to overwrite.
        reason = "another file has taken its place";
        return false;
    }
    const fs::path directory = file_.parent_path();
    if (!directory.empty() && !fs::is_directory(directory, ec)) {
        fs::create_directories(directory, ec);
        if (ec) {
            reason = ec.message();
            return false;
        }
    }
    // The open connection still reads the removed file, which holds everything stored so far: it
    // is copied whole to a file beside the path and only then renamed into place, so the path
    // never holds half a store.
    fs::path copy = file_;
    copy += ".restore";
    fs::remove(copy, ec);
    {
        sqlite3* target = nullptr;
        int rc = sqlite3_open_v2(copy.c_str(), &target,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        sqlite3_backup* backup = rc == SQLITE_OK ? sqlite3_backup_init(target, "main", db_, "main") : nullptr;
        if (backup != nullptr) {
            rc = sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE ? SQLITE_OK : rc;
        } else if (rc == SQLITE_OK) {
            rc = sqlite3_errcode(target);
        }
        if (rc != SQLITE_OK) reason = target != nullptr ? sqlite3_errmsg(target) : sqlite3_errstr(rc);
        if (sqlite3_close(target) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
        if (rc != SQLITE_OK) {
            if (reason.empty()) reason = sqlite3_errstr(rc);
            fs::remove(copy, ec);
            return false;
        }
    }
    // The old connection goes first: closing it removes its log and shared memory, which still
    // stand at the path when only the file itself was removed and must not meet the new file.
    statements_.reset();
    sqlite3_close(db_);
    db_ = nullptr;
    fs::rename(copy, file_, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    return Reconnect(reason);
}

bool SqliteStore::Reconnect(std::string& reason) {
    bool unusable = false;
    auto fresh = Connect(file_, reason, unusable);
    if (!fresh) return false;
    db_ = std::exchange(fresh->db_, nullptr);
    statements_ = std::move(fresh->statements_);
    return true;
}

bool SqliteStore::RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    WriteFailed("Store " + std::string(what) + (key.empty() ? "" : " of key " + Quoted(key)) + " in " +
                Quoted(file_) + " failed: " + sqlite3_errmsg(db_));
    return false;
}

bool SqliteStore::TrySetInt(std::string_view key, std::int32_t value) {
    if (!Writable()) return false;
    sqlite3_stmt* statement = statements_->upsert;
    ResetOnExit reset{statement};
    if (BindKey(statement, key) != SQLITE_OK || sqlite3_bind_int64(statement, 2, value) != SQLITE_OK) {
        WriteFailed("Store write of key " + Quoted(key) + " failed: " + sqlite3_errmsg(db_));
        return false;
    }
    if (!RunWrite(statement, "write", key)) return false;
    warnedKeys_.erase(std::string(key));
    return true;
}

bool SqliteStore::TryDeleteKey(std::string_view key) {
    if (!Writable()) return false;
    sqlite3_stmt* statement = statements_->remove;
    ResetOnExit reset{statement};
    if (BindKey(statement, key) != SQLITE_OK) {
        WriteFailed("Store delete of key " + Quoted(key) + " failed: " + sqlite3_errmsg(db_));
        return false;
    }
    return RunWrite(statement, "delete", key);
}

bool SqliteStore::TryDeleteAll() {
    if (!Writable()) return false;
    ResetOnExit reset{statements_->removeAll};
    return RunWrite(statements_->removeAll, "delete of all keys", {});
}

void SqliteStore::SetInt(std::string_view key, std::int32_t value) {
    if (!TrySetInt(key, value)) Log::Error(refusal_);
}
void SqliteStore::DeleteKey(std::string_view key) {
    if (!TryDeleteKey(key)) Log::Error(refusal_);
}
void SqliteStore::DeleteAll() {
    if (!TryDeleteAll()) Log::Error(refusal_);
}

}  // namespace unstack::platform
