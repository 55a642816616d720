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

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/HttpPost.h"
#include "platform/analytics/JsonLinesFile.h"

namespace unstack::platform {

class AnalyticsQueue;

// The analytics SDK the app ships with. Every event is queued on disk before ReportEvent returns
// (analytics.db in the player's data folder), with an id unique across runs (this run's random
// session id and a sequence number), its wall-clock time (ISO 8601, UTC) and the session id.
// Sending delivers the queue, oldest first, on a worker thread, so the frame never waits on a
// disk flush or the network:
// - without a collector, to analytics.jsonl in the data folder, one JSON object per line; each
//   event reaches the file exactly once, kills included;
// - with a collector address, as {"events": [...]} POSTed in batches. A batch leaves the queue once
//   the collector answers 2xx. A 4xx answer (but 408 and 429) refuses that batch for good: it is
//   set aside in the queue's file (kept, counted, never sent again) so the events behind it go
//   on. 5xx, 408, 429, no answer, and redirects other than 307 and 308 (which are followed with
//   the same body) retry after waits that double from `firstRetry` up to `maxRetry`, each drawn
//   between half and the whole so that many players do not come back at once. A kill after the
//   answer and before the removal sends that batch again: the collector tells repeats by their ids.
// Failures are logged once per change (the collector's answer, the file's fault), never per try,
// and never thrown; an event that cannot be delivered stays queued. The worker's lines reach the
// log on the main thread: at the next call, or at Poll.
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
        // Each request's connect and total limits: a collector that hangs costs a retry, not the run.
        HttpTimeouts timeouts;
        // The wall clock; the system's when empty.
        std::function<std::chrono::system_clock::time_point()> clock;
        // A uniform draw in [0, 1) for the retry waits; the worker's own generator when empty.
        std::function<double()> jitter;
        // For the crash tests: runs once a batch is in the file and flushed, before it leaves the
        // queue; false stops the send there, as a kill at that moment would. Runs on the worker.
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
    // Finishes a send to the file that was asked for; a request to a collector is cut short (what
    // it held stays queued for the next run).
    ~EmbeddedAnalytics() override;
    EmbeddedAnalytics(const EmbeddedAnalytics&) = delete;
    EmbeddedAnalytics& operator=(const EmbeddedAnalytics&) = delete;

    void ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) override;
    void SendEventsBuffer() override;

    // ReportEvent, answering the event's id once it is on disk; empty while it is kept in memory.
    std::string Report(std::string_view name, const engine::AnalyticsParameters& parameters);
    // The main thread's regular turn (the services call it a few times a second): the worker's
    // lines go to the log, and events kept in memory are queued once the disk takes them again.
    void Poll();
    // Waits until every send asked for so far is done, or has failed (file delivery; tests). With
    // a collector it waits on the network: not for a frame.
    void WaitForSends();
    std::size_t QueuedCount();
    std::vector<std::string> QueuedIds();
    // Events of batches the collector refused, set aside in the queue's file.
    std::size_t ParkedCount();
    const std::string& Session() const { return session_; }
    std::filesystem::path DeliveryFile() const { return file_.File(); }

    // The longest wait before retry number `failures` (1 for the first): first, doubled each
    // time, at most max.
    static std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first,
                                                std::chrono::milliseconds max);
    // The wait actually taken: between half of `delay` and all of it, by `draw` in [0, 1).
    static std::chrono::milliseconds Jittered(std::chrono::milliseconds delay, double draw);
    // What an answer of the collector does to the batch it carried.
    enum class Verdict { Delivered, Refused, Retry };
    static Verdict Judge(int status);
    static std::string Timestamp(std::chrono::system_clock::time_point time);
    // The parameters as a JSON array of {"name", "type" ("int", "bool", "text"), "value"}, in order.
    static std::string ParametersJson(const engine::AnalyticsParameters& parameters);

private:
    EmbeddedAnalytics(Options options, std::unique_ptr<AnalyticsQueue> queue);
    bool Reconcile(AnalyticsQueue& queue, std::string& error);
    bool Push(const QueuedEvent& event);
    // Queues the kept events in order; true when none is left.
    bool QueueKept();
    // A fresh main connection in place of the old one; false (the old one kept) when none opens.
    bool ReopenQueue();
    // One send to the file on the worker: false with `error` set when it stopped short.
    bool DeliverToFile(std::string& error);
    void RunWorker();
    // One batch to the collector; false when it must be retried.
    bool PostBatch(bool& more);
    // The worker's state of delivery, logged only when it changes: empty while all is well.
    void Enter(std::string state, engine::LogLevel level, std::string line);
    void Recover(const std::string& line);
    // Main thread: writes what the worker left for the log.
    void PassOnLog();

    Options options_;
    std::unique_ptr<AnalyticsQueue> queue_;  // main thread
    JsonLinesFile file_;                     // the worker's, once it runs
    std::string session_;
    std::uint64_t sequence_ = 0;
    // Waiting for the queue to take writes again, oldest first.
    std::deque<QueuedEvent> unqueued_;
    std::size_t dropped_ = 0;
    static constexpr std::chrono::seconds kReopenEvery{5};
    std::chrono::steady_clock::time_point nextReopen_{};

    std::unique_ptr<AnalyticsQueue> workerQueue_;  // the worker's own connection
    std::string workerState_;                      // the worker's
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool sendRequested_ = false;
    bool sending_ = false;
    std::vector<engine::LogLine> mail_;  // lines from the worker, for the main thread
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace unstack::platform
