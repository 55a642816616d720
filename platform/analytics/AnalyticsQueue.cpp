/*
 * Stores reported events in SQLite from Push until they are delivered or refused. Open makes the
 * connection, both tables and the prepared statements that the other methods share, so each method
 * leaves its statement reset for the next user. A sender reads with Oldest and later passes the
 * ids to Remove or Park. Rows stay queued until that second call commits, so a crash in between
 * makes an event come up again rather than vanish. Failures pass through Fail, which keeps the
 * text for LastError.
 */
#include "platform/analytics/AnalyticsQueue.h"

#include <sqlite3.h>

#include <climits>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/storage/DataFile.h"
#include "platform/storage/SqliteLimits.h"

namespace unstack::platform {

namespace {

// AUTOINCREMENT never hands out a seq again, even after deletes, so ordering by seq stays the
// order of arrival. UNIQUE makes a Push of an id still queued fail, and gives the lookups by id an
// index.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL, parameters TEXT NOT NULL, timestamp TEXT NOT NULL, session TEXT NOT NULL)";
constexpr const char* kCreateParkedSql =
    "CREATE TABLE IF NOT EXISTS parked(seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
    "name TEXT NOT NULL, parameters TEXT NOT NULL, timestamp TEXT NOT NULL, session TEXT NOT NULL, "
    "status INTEGER NOT NULL)";
// With OR IGNORE an id already parked keeps its first row and status, and the statement still ends
// in SQLITE_DONE, so Park goes on to delete the queued copy.
constexpr const char* kParkSql =
    "INSERT OR IGNORE INTO parked(id, name, parameters, timestamp, session, status) "
    "SELECT id, name, parameters, timestamp, session, ?2 FROM events WHERE id = ?1";
constexpr const char* kParkedCountSql = "SELECT COUNT(*) FROM parked";
constexpr const char* kInsertSql =
    "INSERT INTO events(id, name, parameters, timestamp, session) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kOldestSql =
    "SELECT id, name, parameters, timestamp, session FROM events ORDER BY seq LIMIT ?1";
constexpr const char* kRemoveSql = "DELETE FROM events WHERE id = ?1";
constexpr const char* kCountSql = "SELECT COUNT(*) FROM events";
// The delivery worker may hold the write lock for one short transaction.
constexpr int kBusyTimeoutMs = 5000;

// Declared before the first bind, so it runs on every way out. A statement left mid-step would
// refuse new bindings and could hold its read transaction open; clearing the bindings also frees
// the copied texts.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// The size check comes before the cast because a negative length would make SQLite read up to a
// terminator. A view with a null pointer becomes "", since binding null would store NULL and break
// the NOT NULL columns. SQLITE_TRANSIENT has SQLite copy the text, so the caller's string need not
// outlive the call.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.data() != nullptr ? text.data() : "",
                             static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its byte count, so that the count is of the UTF-8 form. The copy is
// needed because the pointer dies with the next step or reset.
std::string Column(sqlite3_stmt* statement, int index) {
    const auto* text = sqlite3_column_text(statement, index);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement, index)))
                : std::string();
}

}  // namespace

std::string QueuedEvent::ToJson() const {
    nlohmann::ordered_json line;
    line["id"] = id;
    line["name"] = name;
    // Stored by us, so it parses; should it not, the event still goes out with no parameters.
    line["parameters"] = nlohmann::ordered_json::parse(parameters, nullptr, false);
    if (line["parameters"].is_discarded()) line["parameters"] = nlohmann::ordered_json::array();
    line["timestamp"] = timestamp;
    line["session"] = session;
    // Indent -1 keeps everything on one line, and the replace handler swaps invalid UTF-8 for
    // U+FFFD where the default would throw.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& file, std::string& error,
                                                     bool* unusable) {
    if (unusable != nullptr) *unusable = false;
    // The low byte of an extended code is its primary code: 779 (SQLITE_CORRUPT_INDEX) & 0xff is
    // 11, SQLITE_CORRUPT. Call it right after the failing call, before another one changes the
    // connection's code.
    const auto faultOfFile = [unusable](sqlite3* db) {
        const int primary = sqlite3_errcode(db) & 0xff;
        if (unusable != nullptr) *unusable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    };
    std::error_code ec;
    // The error code is not looked at: without its directory the open below fails and reports
    // that.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    DataFile::SetAsideDatabaseLinks(file);
    const int rc = sqlite3_open_v2(
        file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // A failed open usually still yields a handle, which holds the message and must be closed.
    // `unusable` stays false here, as SQLite reads the file's content only later, in the set-up
    // statements.
    if (rc != SQLITE_OK) {
        error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    // From here the queue owns db, so the early returns below close it through the destructor,
    // after `error` has taken its message.
    std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::vector<const char*> setUp = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"};
    setUp.insert(setUp.end(), std::begin(kWalLimitsSql), std::end(kWalLimitsSql));
    setUp.push_back(kCreateSql);
    setUp.push_back(kCreateParkedSql);
    for (const char* sql : setUp) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            faultOfFile(db);
            error = "cannot set up " + file.string() + ": " + sqlite3_errmsg(db);
            return nullptr;
        }
    }
    // Preparing needs the tables to exist, so this follows the set-up.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {{kInsertSql, &queue->insert_},
                                                                 {kOldestSql, &queue->oldest_},
                                                                 {kRemoveSql, &queue->remove_},
                                                                 {kCountSql, &queue->count_},
                                                                 {kParkSql, &queue->park_},
                                                                 {kParkedCountSql, &queue->parkedCount_}};
    for (const auto& [sql, target] : statements) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK) {
            faultOfFile(db);
            error = "cannot prepare the queue of " + file.string() + ": " + sqlite3_errmsg(db);
            return nullptr;
        }
    }
    return queue;
}

AnalyticsQueue::AnalyticsQueue(sqlite3* db) : db_(db) {}

AnalyticsQueue::~AnalyticsQueue() {
    // Statements go first, because sqlite3_close refuses a connection that still has some. Those
    // an unfinished Open left null are harmless to finalize.
    for (sqlite3_stmt* s : {insert_, oldest_, remove_, count_, park_, parkedCount_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

// Call it before a ROLLBACK, which would replace the connection's message.
bool AnalyticsQueue::Fail(std::string_view what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    return false;
}

bool AnalyticsQueue::Push(const QueuedEvent& event) {
    ResetOnExit reset{insert_};
    const std::string_view fields[] = {event.id, event.name, event.parameters, event.timestamp,
                                       event.session};
    // SQL parameters count from 1: fields[0], the id, goes to ?1 and the session to ?5.
    for (int i = 0; i < 5; ++i) {
        if (BindText(insert_, i + 1, fields[i]) != SQLITE_OK) return Fail("cannot queue an event");
    }
    if (sqlite3_step(insert_) != SQLITE_DONE) return Fail("cannot queue an event");
    return true;
}

std::vector<QueuedEvent> AnalyticsQueue::Oldest(std::size_t limit) {
    std::vector<QueuedEvent> events;
    ResetOnExit reset{oldest_};
    // The clamp keeps huge limits positive; the largest size_t would otherwise turn into -1, which
    // SQLite takes as no limit.
    sqlite3_bind_int64(oldest_, 1, static_cast<sqlite3_int64>(limit > INT_MAX ? INT_MAX : limit));
    int rc;
    while ((rc = sqlite3_step(oldest_)) == SQLITE_ROW) {
        events.push_back({Column(oldest_, 0), Column(oldest_, 1), Column(oldest_, 2), Column(oldest_, 3),
                          Column(oldest_, 4)});
    }
    // Rows read before an error are still returned, so an empty result can mean an empty queue or
    // a failure.
    if (rc != SQLITE_DONE) Fail("cannot read the queue");
    return events;
}

bool AnalyticsQueue::Remove(const std::vector<std::string>& ids) {
    if (ids.empty()) return true;
    // IMMEDIATE takes the write lock at once, so waiting for another connection happens here,
    // under the busy timeout, before any row changes.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("cannot remove delivered events");
    for (const auto& id : ids) {
        ResetOnExit reset{remove_};
        if (BindText(remove_, 1, id) != SQLITE_OK || sqlite3_step(remove_) != SQLITE_DONE) {
            Fail("cannot remove delivered events");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot remove delivered events");
        // A failed COMMIT can leave the transaction open, and the next BEGIN on this connection
        // would then fail.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

// Zero means an empty queue or a failed read.
std::size_t AnalyticsQueue::Count() {
    ResetOnExit reset{count_};
    if (sqlite3_step(count_) != SQLITE_ROW) {
        Fail("cannot count the queue");
        return 0;
    }
    return static_cast<std::size_t>(sqlite3_column_int64(count_, 0));
}

bool AnalyticsQueue::Park(const std::vector<std::string>& ids, int status) {
    if (ids.empty()) return true;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail("cannot set refused events aside");
    for (const auto& id : ids) {
        bool done;
        {
            // The copy reads the row from events, so it must precede the delete. An id that is not
            // queued copies and deletes nothing, and still counts as done.
            ResetOnExit park{park_};
            done = BindText(park_, 1, id) == SQLITE_OK && sqlite3_bind_int(park_, 2, status) == SQLITE_OK &&
                   sqlite3_step(park_) == SQLITE_DONE;
        }
        if (done) {
            ResetOnExit remove{remove_};
            done = BindText(remove_, 1, id) == SQLITE_OK && sqlite3_step(remove_) == SQLITE_DONE;
        }
        if (!done) {
            Fail("cannot set refused events aside");
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail("cannot set refused events aside");
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

std::size_t AnalyticsQueue::ParkedCount() {
    ResetOnExit reset{parkedCount_};
    if (sqlite3_step(parkedCount_) != SQLITE_ROW) {
        Fail("cannot count the refused events");
        return 0;
    }
    return static_cast<std::size_t>(sqlite3_column_int64(parkedCount_, 0));
}

std::vector<std::string> AnalyticsQueue::Ids() {
    std::vector<std::string> ids;
    // Reads whole events through Oldest and keeps their ids, so a read error gives a shortened
    // list.
    for (auto& e : Oldest(static_cast<std::size_t>(INT_MAX))) ids.push_back(std::move(e.id));
    return ids;
}

}  // namespace unstack::platform
