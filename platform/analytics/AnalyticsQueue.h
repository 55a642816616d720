#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace unstack::platform {

// One reported event as it waits for delivery. `parameters` is the JSON array of the event's
// parameters ({"name","type","value"} in the order they were reported), kept as text.
struct QueuedEvent {
    std::string id;
    std::string name;
    std::string parameters;
    std::string timestamp;  // ISO 8601, UTC
    std::string session;

    // The event as one JSON object on one line, without the line break: id, name, parameters,
    // timestamp, session.
    std::string ToJson() const;
};

// The events not yet delivered, in a table of their own SQLite file: `events(seq, id, name,
// parameters, timestamp, session)`, oldest first by `seq`. Beside them, `parked(..., status)`
// keeps the batches the collector refused outright (a 4xx answer): kept, counted, never sent
// again, so that they no longer hold up the events behind them. WAL journal with synchronous=FULL, so an
// event is on disk when Push returns. Several connections on one file are fine (the delivery
// worker keeps its own); each is used by one thread at a time. Failures are reported by the return
// value and `LastError`, never thrown.
class AnalyticsQueue {
public:
    // Opens or creates the file and its table. Null with `error` set when it cannot; `unusable`
    // then tells whether the file itself is at fault (not a database, or damaged) rather than the
    // machine (permissions, a full disk).
    static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& file, std::string& error,
                                                bool* unusable = nullptr);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    bool Push(const QueuedEvent& event);
    // Up to `limit` events, oldest first.
    std::vector<QueuedEvent> Oldest(std::size_t limit);
    // Removes these ids in one transaction: all or none. Ids not queued are ignored.
    bool Remove(const std::vector<std::string>& ids);
    std::size_t Count();
    // Moves these ids from the queue to the parked table, with the answer that refused them, in
    // one transaction: all or none.
    bool Park(const std::vector<std::string>& ids, int status);
    std::size_t ParkedCount();
    // Every queued id, oldest first.
    std::vector<std::string> Ids();
    const std::string& LastError() const { return lastError_; }

private:
    AnalyticsQueue(sqlite3* db);
    bool Fail(std::string_view what);

    sqlite3* db_;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* oldest_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* park_ = nullptr;
    sqlite3_stmt* parkedCount_ = nullptr;
    std::string lastError_;
};

}  // namespace unstack::platform
