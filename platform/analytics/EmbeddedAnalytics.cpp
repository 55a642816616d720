#include "platform/analytics/EmbeddedAnalytics.h"

#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/EventRecord.h"
#include "platform/analytics/HttpPost.h"

namespace unstack::platform {

using engine::Log;

namespace {

// Moves the file and SQLite's files beside it to the first free `<name>.corrupt-<n>`.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = file.string() + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside)) break;
    }
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) {
        std::filesystem::rename(file.string() + sidecar, aside.string() + sidecar, ec);
    }
    return aside;
}

}  // namespace

std::unique_ptr<EmbeddedAnalytics> EmbeddedAnalytics::Open(Options options, std::string& error) {
    const auto file = options.dataDir / kQueueFileName;
    bool unusable = false;
    auto queue = AnalyticsQueue::Open(file, error, &unusable);
    if (!queue && unusable) {
        // A damaged queue is kept for a look, never deleted; the events it held are lost to
        // delivery, but the game's later events are not.
        const auto aside = SetAside(file);
        Log::Error("Analytics: " + error + "; set aside as " + aside.filename().string());
        error.clear();
        queue = AnalyticsQueue::Open(file, error);
    }
    if (!queue) return nullptr;
    std::unique_ptr<AnalyticsQueue> workerQueue;
    if (!options.collectorUrl.empty()) {
        workerQueue = AnalyticsQueue::Open(file, error);
        if (!workerQueue) return nullptr;
    }
    std::unique_ptr<EmbeddedAnalytics> analytics(new EmbeddedAnalytics(std::move(options), std::move(queue)));
    if (workerQueue) {
        analytics->workerQueue_ = std::move(workerQueue);
        // Whatever an earlier run left queued goes out without waiting for this run's first send.
        analytics->sendRequested_ = analytics->queue_->Count() > 0;
        analytics->worker_ = std::thread([a = analytics.get()] { a->RunWorker(); });
    } else {
        analytics->Reconcile();
    }
    return analytics;
}

EmbeddedAnalytics::EmbeddedAnalytics(Options options, std::unique_ptr<AnalyticsQueue> queue)
    : options_(std::move(options)),
      queue_(std::move(queue)),
      file_(options_.dataDir / kDeliveryFileName),
      session_(EventRecord::NewSessionId()) {}

EmbeddedAnalytics::~EmbeddedAnalytics() {
    if (!QueueKept()) {
        Log::Error("Analytics: " + std::to_string(unqueued_.size() + dropped_) +
                   " events could not be queued and are lost");
    }
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
}

void EmbeddedAnalytics::ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) {
    Report(name, parameters);
}

std::string EmbeddedAnalytics::Report(std::string_view name, const engine::AnalyticsParameters& parameters) {
    QueuedEvent event;
    event.id = session_ + "-" + std::to_string(++sequence_);
    event.name = std::string(name);
    event.parameters = ParametersJson(parameters);
    event.timestamp = Timestamp(options_.clock ? options_.clock() : std::chrono::system_clock::now());
    event.session = session_;
    // Kept events go first, so that the queue keeps the order the game reported them in.
    if (QueueKept() && Push(event)) return event.id;
    if (unqueued_.empty()) {
        const std::string& reason = queue_->LastError();
        Log::Warning("Analytics: events can't be queued right now (" +
                     (reason.empty() ? std::string("the queue refused a write") : reason) +
                     "); they are kept in memory until they can");
    }
    if (unqueued_.size() == kMaxUnqueued) {
        unqueued_.pop_front();
        ++dropped_;
    }
    unqueued_.push_back(std::move(event));
    return {};
}

bool EmbeddedAnalytics::Push(const QueuedEvent& event) {
    return (!options_.canQueue || options_.canQueue()) && queue_->Push(event);
}

bool EmbeddedAnalytics::QueueKept() {
    if (unqueued_.empty()) return true;
    while (!unqueued_.empty()) {
        if (!Push(unqueued_.front())) return false;
        unqueued_.pop_front();
    }
    Log::Info("Analytics: events are queued again" +
              (dropped_ > 0 ? "; " + std::to_string(dropped_) + " of the oldest kept were dropped"
                            : std::string()));
    dropped_ = 0;
    return true;
}

void EmbeddedAnalytics::SendEventsBuffer() {
    QueueKept();
    if (worker_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            sendRequested_ = true;
        }
        wake_.notify_all();
        return;
    }
    DeliverToFile();
}

std::size_t EmbeddedAnalytics::QueuedCount() {
    return queue_->Count();
}

std::vector<std::string> EmbeddedAnalytics::QueuedIds() {
    return queue_->Ids();
}

// Why no event is lost or repeated in the file, whatever moment a kill comes:
// - An event is in the queue's file before Report returns, and leaves the queue only after its
//   line and the lines before it are flushed to analytics.jsonl.
// - A send writes the oldest queued events in queue order, flushes, then removes exactly those in
//   one transaction. A kill between the two leaves them both delivered and queued: they are then
//   the file's last lines, and no more of them than there are queued events, since every send
//   reconciles first and so nothing is ever written after them.
// - Reconciling (at start-up and before each send) cuts a torn last line, whose event was never
//   removed and so goes out again whole, then drops from the queue each id found among the file's
//   last Count() lines.
bool EmbeddedAnalytics::Reconcile() {
    std::string error;
    if (!file_.Repair(error)) {
        Log::Error("Analytics: " + error);
        return false;
    }
    const std::size_t queued = queue_->Count();
    if (queued == 0) return true;
    std::vector<std::string> tail;
    if (!file_.TailIds(queued, tail, error)) {
        Log::Error("Analytics: " + error);
        return false;
    }
    const auto ids = queue_->Ids();
    const std::set<std::string> inQueue(ids.begin(), ids.end());
    std::vector<std::string> delivered;
    for (auto& id : tail) {
        if (inQueue.contains(id)) delivered.push_back(std::move(id));
    }
    if (!queue_->Remove(delivered)) {
        Log::Error("Analytics: " + queue_->LastError());
        return false;
    }
    return true;
}

bool EmbeddedAnalytics::DeliverToFile() {
    if (!Reconcile()) return false;
    for (;;) {
        const auto batch = queue_->Oldest(kBatchSize);
        if (batch.empty()) return true;
        std::vector<std::string> lines, ids;
        for (const auto& event : batch) {
            lines.push_back(event.ToJson());
            ids.push_back(event.id);
        }
        std::string error;
        if (!file_.Append(lines, error)) {
            Log::Error("Analytics: " + error);
            return false;
        }
        if (options_.afterWrite && !options_.afterWrite()) return false;
        if (!queue_->Remove(ids)) {
            Log::Error("Analytics: " + queue_->LastError());
            return false;
        }
        if (batch.size() < kBatchSize) return true;
    }
}

void EmbeddedAnalytics::RunWorker() {
    using Clock = std::chrono::steady_clock;
    int failures = 0;
    Clock::time_point retryAt{};
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!sendRequested_) {
            wake_.wait(lock);
            continue;
        }
        if (Clock::now() < retryAt) {
            wake_.wait_until(lock, retryAt);
            continue;
        }
        sendRequested_ = false;
        lock.unlock();
        bool more = false;
        const bool delivered = PostBatch(more);
        lock.lock();
        if (delivered) {
            failures = 0;
            if (more) sendRequested_ = true;
        } else {
            ++failures;
            retryAt = Clock::now() + RetryDelay(failures, options_.firstRetry, options_.maxRetry);
            sendRequested_ = true;
        }
    }
}

bool EmbeddedAnalytics::PostBatch(bool& more) {
    const auto batch = workerQueue_->Oldest(kBatchSize);
    more = batch.size() == kBatchSize;
    if (batch.empty()) return true;
    std::string body = "{\"events\":[";
    std::vector<std::string> ids;
    for (const auto& event : batch) {
        if (!ids.empty()) body += ',';
        body += event.ToJson();
        ids.push_back(event.id);
    }
    body += "]}";
    std::string error;
    const int status = HttpPostJson(options_.collectorUrl, body, stop_, error);
    if (status < 200 || status > 299) return false;
    return workerQueue_->Remove(ids);
}

std::chrono::milliseconds EmbeddedAnalytics::RetryDelay(int failures, std::chrono::milliseconds first,
                                                        std::chrono::milliseconds max) {
    std::chrono::milliseconds delay = first;
    for (int i = 1; i < failures && delay < max; ++i) delay *= 2;
    return delay < max ? delay : max;
}

std::string EmbeddedAnalytics::Timestamp(std::chrono::system_clock::time_point time) {
    return EventRecord::Timestamp(time);
}

std::string EmbeddedAnalytics::ParametersJson(const engine::AnalyticsParameters& parameters) {
    return EventRecord::Dump(EventRecord::Parameters(parameters));
}

}  // namespace unstack::platform
