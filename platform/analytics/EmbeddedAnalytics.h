#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sdk/Analytics.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/JsonLinesFile.h"

namespace unstack::platform {

class AnalyticsQueue;

// The analytics SDK the app ships with. Every event is queued on disk before ReportEvent returns
// (analytics.db in the player's data folder), with an id unique across runs (this run's random
// session id and a sequence number), its wall-clock time (ISO 8601, UTC) and the session id.
// Sending delivers the queue, oldest first:
// - without a collector, to analytics.jsonl in the data folder, one JSON object per line, at once
//   and on the calling thread; each event reaches the file exactly once, kills included;
// - with a collector address, as {"events": [...]} POSTed on a worker thread, so the frame never
//   waits; a batch leaves the queue only once the collector answers 2xx, and failures retry after
//   2, 4, 8 ... up to 300 s. A kill after the answer and before the removal sends that batch again:
//   the collector tells repeats by their ids.
// Failures are logged, never thrown; an event that cannot be delivered stays queued.
class EmbeddedAnalytics final : public engine::IAnalytics {
public:
    static constexpr const char* kQueueFileName = "analytics.db";
    static constexpr const char* kDeliveryFileName = "analytics.jsonl";
    static constexpr std::size_t kBatchSize = 100;

    struct Options {
        std::filesystem::path dataDir;
        // Empty: deliver to the file.
        std::string collectorUrl;
        std::chrono::milliseconds firstRetry{2000};
        std::chrono::milliseconds maxRetry{300000};
        // The wall clock; the system's when empty.
        std::function<std::chrono::system_clock::time_point()> clock;
        // For the crash tests: runs once a batch is in the file and flushed, before it leaves the
        // queue; false stops the send there, as a kill at that moment would.
        std::function<bool()> afterWrite;
        // For the full-disk tests: false refuses to queue an event, as a full disk does.
        std::function<bool()> canQueue;
    };
    // Events that could not be queued (a full disk) are kept in memory, in order, up to this many,
    // and queued as soon as the queue takes writes again; past it the oldest are dropped.
    static constexpr std::size_t kMaxUnqueued = 2000;

    // Opens the queue (and, without a collector, drops what already reached the file). A queue
    // file that is not a usable database is renamed to `analytics.db.corrupt-<n>`, logged, and a
    // fresh one takes its place. Null with `error` set when no queue can be opened.
    static std::unique_ptr<EmbeddedAnalytics> Open(Options options, std::string& error);
    ~EmbeddedAnalytics() override;
    EmbeddedAnalytics(const EmbeddedAnalytics&) = delete;
    EmbeddedAnalytics& operator=(const EmbeddedAnalytics&) = delete;

    void ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) override;
    void SendEventsBuffer() override;

    // ReportEvent, answering the event's id once it is on disk; empty while it is kept in memory.
    std::string Report(std::string_view name, const engine::AnalyticsParameters& parameters);
    std::size_t QueuedCount();
    std::vector<std::string> QueuedIds();
    const std::string& Session() const { return session_; }
    std::filesystem::path DeliveryFile() const { return file_.File(); }

    // The wait before retry number `failures` (1 for the first): first, doubled each time, at most max.
    static std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first,
                                                std::chrono::milliseconds max);
    static std::string Timestamp(std::chrono::system_clock::time_point time);
    // The parameters as a JSON array of {"name", "type" ("int", "bool", "text"), "value"}, in order.
    static std::string ParametersJson(const engine::AnalyticsParameters& parameters);

private:
    EmbeddedAnalytics(Options options, std::unique_ptr<AnalyticsQueue> queue);
    bool Reconcile();
    bool Push(const QueuedEvent& event);
    // Queues the kept events in order; true when none is left.
    bool QueueKept();
    bool DeliverToFile();
    void RunWorker();
    // One batch to the collector; false when it must be retried.
    bool PostBatch(bool& more);

    Options options_;
    std::unique_ptr<AnalyticsQueue> queue_;  // main thread
    JsonLinesFile file_;
    std::string session_;
    std::uint64_t sequence_ = 0;
    // Waiting for the queue to take writes again, oldest first.
    std::deque<QueuedEvent> unqueued_;
    std::size_t dropped_ = 0;

    // Collector delivery.
    std::unique_ptr<AnalyticsQueue> workerQueue_;  // the worker's own connection
    std::mutex mutex_;
    std::condition_variable wake_;
    bool sendRequested_ = false;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace unstack::platform
