#include "platform/analytics/EmbeddedAnalytics.h"

#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/EventRecord.h"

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
    auto workerQueue = AnalyticsQueue::Open(file, error);
    if (!workerQueue) return nullptr;
    const bool collector = !options.collectorUrl.empty();
    std::unique_ptr<EmbeddedAnalytics> analytics(new EmbeddedAnalytics(std::move(options), std::move(queue)));
    if (collector) {
        // Whatever an earlier run left queued goes out without waiting for this run's first send.
        analytics->sendRequested_ = analytics->queue_->Count() > 0;
    } else {
        std::string fault;
        if (!analytics->Reconcile(*analytics->queue_, fault)) Log::Error("Analytics: " + fault);
    }
    analytics->workerQueue_ = std::move(workerQueue);
    analytics->worker_ = std::thread([a = analytics.get()] { a->RunWorker(); });
    return analytics;
}

EmbeddedAnalytics::EmbeddedAnalytics(Options options, std::unique_ptr<AnalyticsQueue> queue)
    : options_(std::move(options)),
      queue_(std::move(queue)),
      file_(options_.dataDir / kDeliveryFileName),
      session_(EventRecord::NewSessionId()) {}

EmbeddedAnalytics::~EmbeddedAnalytics() {
    if (!QueueKept() && !(ReopenQueue() && QueueKept())) {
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
    PassOnLog();
}

void EmbeddedAnalytics::ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) {
    Report(name, parameters);
}

std::string EmbeddedAnalytics::Report(std::string_view name, const engine::AnalyticsParameters& parameters) {
    PassOnLog();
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

void EmbeddedAnalytics::Poll() {
    PassOnLog();
    if (QueueKept()) return;
    // A connection that met an I/O fault could go on failing once the disk has recovered: now
    // and then a fresh one is tried.
    const auto now = std::chrono::steady_clock::now();
    if (now < nextReopen_) return;
    nextReopen_ = now + kReopenEvery;
    if (ReopenQueue()) QueueKept();
}

bool EmbeddedAnalytics::ReopenQueue() {
    std::string error;
    auto fresh = AnalyticsQueue::Open(options_.dataDir / kQueueFileName, error);
    if (!fresh) return false;
    queue_ = std::move(fresh);
    return true;
}

void EmbeddedAnalytics::SendEventsBuffer() {
    PassOnLog();
    QueueKept();
    {
        std::lock_guard lock(mutex_);
        sendRequested_ = true;
    }
    wake_.notify_all();
}

void EmbeddedAnalytics::WaitForSends() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return (!sendRequested_ && !sending_) || !worker_.joinable(); });
    }
    PassOnLog();
}

std::size_t EmbeddedAnalytics::QueuedCount() {
    PassOnLog();
    return queue_->Count();
}

std::vector<std::string> EmbeddedAnalytics::QueuedIds() {
    return queue_->Ids();
}

std::size_t EmbeddedAnalytics::ParkedCount() {
    return queue_->ParkedCount();
}

void EmbeddedAnalytics::PassOnLog() {
    std::vector<engine::LogLine> lines;
    {
        std::lock_guard lock(mutex_);
        lines.swap(mail_);
    }
    for (const auto& line : lines) Log::Write(line.level, line.text);
}

void EmbeddedAnalytics::Enter(std::string state, engine::LogLevel level, std::string line) {
    if (state == workerState_) return;
    workerState_ = std::move(state);
    std::lock_guard lock(mutex_);
    mail_.push_back({level, std::move(line)});
}

void EmbeddedAnalytics::Recover(const std::string& line) {
    if (workerState_.empty()) return;
    workerState_.clear();
    std::lock_guard lock(mutex_);
    mail_.push_back({engine::LogLevel::Info, line});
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
// Start-up reconciles on the main thread before the worker starts; every send after it does so
// on the worker, so the file has one user at a time.
bool EmbeddedAnalytics::Reconcile(AnalyticsQueue& queue, std::string& error) {
    if (!file_.Repair(error)) return false;
    const std::size_t queued = queue.Count();
    if (queued == 0) return true;
    std::vector<std::string> tail;
    if (!file_.TailIds(queued, tail, error)) return false;
    const auto ids = queue.Ids();
    const std::set<std::string> inQueue(ids.begin(), ids.end());
    std::vector<std::string> delivered;
    for (auto& id : tail) {
        if (inQueue.contains(id)) delivered.push_back(std::move(id));
    }
    if (!queue.Remove(delivered)) {
        error = queue.LastError();
        return false;
    }
    return true;
}

bool EmbeddedAnalytics::DeliverToFile(std::string& error) {
    AnalyticsQueue& queue = *workerQueue_;
    if (!Reconcile(queue, error)) return false;
    for (;;) {
        const auto batch = queue.Oldest(kBatchSize);
        if (batch.empty()) return true;
        std::vector<std::string> lines, ids;
        for (const auto& event : batch) {
            lines.push_back(event.ToJson());
            ids.push_back(event.id);
        }
        if (!file_.Append(lines, error)) return false;
        if (options_.afterWrite && !options_.afterWrite()) return true;  // stopped, as by a kill
        if (!queue.Remove(ids)) {
            error = queue.LastError();
            return false;
        }
        if (batch.size() < kBatchSize) return true;
    }
}

void EmbeddedAnalytics::RunWorker() {
    using Clock = std::chrono::steady_clock;
    const bool collector = !options_.collectorUrl.empty();
    std::mt19937_64 generator{std::random_device{}()};
    const auto draw = [&] {
        return options_.jitter ? options_.jitter()
                               : std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
    int failures = 0;
    Clock::time_point retryAt{};
    std::unique_lock lock(mutex_);
    for (;;) {
        // Going, a send to the file that was asked for is finished first; the network is not waited for.
        if (stop_ && (collector || !sendRequested_)) break;
        if (!sendRequested_) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (collector && Clock::now() < retryAt) {
            wake_.wait_until(lock, retryAt);
            continue;
        }
        sendRequested_ = false;
        sending_ = true;
        lock.unlock();
        bool more = false;
        bool delivered;
        if (collector) {
            delivered = PostBatch(more);
        } else {
            std::string error;
            delivered = DeliverToFile(error);
            if (delivered) {
                Recover("Analytics: events reach " + file_.File().string() + " again");
            } else {
                Enter("file: " + error, engine::LogLevel::Error,
                      "Analytics: " + error + "; the events stay queued for the next send");
            }
        }
        lock.lock();
        sending_ = false;
        if (!collector) continue;  // the next send asked for tries the file again
        if (delivered) {
            failures = 0;
            if (more) sendRequested_ = true;
        } else {
            ++failures;
            retryAt =
                Clock::now() + Jittered(RetryDelay(failures, options_.firstRetry, options_.maxRetry), draw());
            sendRequested_ = true;
        }
    }
    idle_.notify_all();
}

bool EmbeddedAnalytics::PostBatch(bool& more) {
    AnalyticsQueue& queue = *workerQueue_;
    const auto batch = queue.Oldest(kBatchSize);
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
    const HttpAnswer answer = HttpPostJson(options_.collectorUrl, body, stop_, options_.timeouts);
    if (stop_) return false;  // cut short by the exit: no answer to judge
    const std::string status = std::to_string(answer.status);
    const std::string retrying =
        "; the events stay queued and are sent again, waiting longer each time (up to " +
        std::to_string(options_.maxRetry.count() / 1000) + " s)";
    switch (Judge(answer.status)) {
        case Verdict::Delivered:
            if (!queue.Remove(ids)) {
                Enter(
                    "remove: " + queue.LastError(), engine::LogLevel::Error,
                    "Analytics: " + queue.LastError() + "; the batch the collector took will be sent again");
                return false;
            }
            Recover("Analytics: the collector at " + answer.url + " takes events again");
            return true;
        case Verdict::Refused:
            if (!queue.Park(ids, answer.status)) {
                Enter("park: " + queue.LastError(), engine::LogLevel::Error,
                      "Analytics: " + queue.LastError() + "; the refused batch stays queued");
                return false;
            }
            Enter("refused " + status, engine::LogLevel::Error,
                  "Analytics: the collector at " + answer.url + " refused a batch of " +
                      std::to_string(ids.size()) + " events (answered " + status + "); it is set aside in " +
                      kQueueFileName + ", not sent again, and the events behind it go on (" +
                      std::to_string(queue.ParkedCount()) + " set aside in all)");
            more = true;  // what came after it goes now
            return true;
        case Verdict::Retry:
            break;
    }
    if (answer.status == 0) {
        Enter("no answer: " + answer.error, engine::LogLevel::Warning,
              "Analytics: no answer from the collector at " + answer.url + " (" + answer.error + ")" +
                  retrying);
    } else if (answer.status >= 300 && answer.status < 400) {
        Enter("redirect " + status + " " + answer.location, engine::LogLevel::Warning,
              "Analytics: the collector at " + answer.url + " answered " + status +
                  (answer.location.empty() ? std::string(", a redirect with no address")
                                           : ", a redirect to " + answer.location) +
                  ", which would drop the events (only 307 and 308 are followed)" + retrying);
    } else {
        Enter("answer " + status, engine::LogLevel::Warning,
              "Analytics: the collector at " + answer.url + " answered " + status + retrying);
    }
    return false;
}

EmbeddedAnalytics::Verdict EmbeddedAnalytics::Judge(int status) {
    if (status >= 200 && status <= 299) return Verdict::Delivered;
    // A timeout on the collector's side and too many requests are about the moment, not the batch.
    if (status == 408 || status == 429) return Verdict::Retry;
    if (status >= 400 && status <= 499) return Verdict::Refused;
    return Verdict::Retry;
}

std::chrono::milliseconds EmbeddedAnalytics::Jittered(std::chrono::milliseconds delay, double draw) {
    if (!(draw >= 0.0)) draw = 0.0;
    if (!(draw < 1.0)) draw = 1.0;
    const auto half = delay / 2;
    return half + std::chrono::milliseconds(
                      static_cast<std::int64_t>(static_cast<double>((delay - half).count()) * draw));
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
