/*
 * Queues analytics events in memory, mirrors the queue to browser storage and delivers it to a
 * collector in batches. ReportEvent only queues and saves; Post sends, and is started by the
 * constructor, SendEventsBuffer, a 2xx answer or the retry timer. posting_ and retryTimer_ keep it
 * to one batch at a time, and events leave the queue by id once Answered sees success. The page's
 * script and timers hold an integer token instead of a pointer, and the exported functions turn it
 * back into a living instance.
 */
#include "platform/web/WebAnalytics.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/EventRecord.h"
#include "platform/web/BrowserStorage.h"

namespace unstack::platform {

namespace {

// The page's answers come back by token, never by pointer: a fetch may be answered after its
// sender is gone.
std::unordered_map<int, WebAnalytics*>& Instances() {
    // Built on first use, so it is ready whenever the first instance is made, even during static
    // initialisation.
    static std::unordered_map<int, WebAnalytics*> instances;
    return instances;
}

int NextToken() {
    // Tokens start at 1 and are not reused, so a late answer for a destroyed instance cannot reach
    // a newer one.
    static int last = 0;
    return ++last;
}

WebAnalytics* Find(int token) {
    const auto it = Instances().find(token);
    return it == Instances().end() ? nullptr : it->second;
}

void OnRetryTimer(void* token) {
    // The token itself travels in the pointer's bits; it points at nothing and must not be
    // dereferenced.
    if (WebAnalytics* self = Find(static_cast<int>(reinterpret_cast<std::intptr_t>(token)))) self->RetryDue();
}

// Doubles `first` once for each failure after the first, up to `max`. With 2000 and 300000 ms:
// failure 1 waits 2000, failure 4 waits 16000, failure 9 would reach 512000 and gets 300000. The
// loop stops at `max`, so a long run of failures cannot overflow the delay.
std::chrono::milliseconds RetryDelay(int failures, std::chrono::milliseconds first,
                                     std::chrono::milliseconds max) {
    std::chrono::milliseconds delay = first;
    for (int i = 1; i < failures && delay < max; ++i) delay *= 2;
    return delay < max ? delay : max;
}

}  // namespace

}  // namespace unstack::platform

extern "C" {

// Called from script alone: the attribute keeps the linker from removing it, and C linkage gives
// it the plain name the script calls with a leading underscore.
EMSCRIPTEN_KEEPALIVE void unstack_analytics_answered(int token, int status) {
    if (auto* self = unstack::platform::Find(token)) self->Answered(status);
}

EMSCRIPTEN_KEEPALIVE void unstack_analytics_page_hidden(int token) {
    if (auto* self = unstack::platform::Find(token)) self->PageHidden();
}

}  // extern "C"

namespace unstack::platform {

namespace {

// A refused or unreachable collector answers 0, as does a fetch that never got an answer.
// clang-format off
EM_JS(void, unstack_analytics_post, (int token, const char* url, const char* body), {
    const answer = (status) => _unstack_analytics_answered(token, status);
    try {
        // Both texts become script strings before this call returns, so the caller's buffers may
        // be freed right after. An HTTP error status still resolves and is passed on as it is.
        fetch(UTF8ToString(url), {
            method: "POST", headers: {"Content-Type": "application/json"}, body: UTF8ToString(body),
            credentials: "omit", cache: "no-store"
        }).then((response) => answer(response.status), () => answer(0));
    } catch (e) {
        // Deferred so that Answered never runs inside the Post that is still making the call.
        setTimeout(() => answer(0), 0);
    }
});

// A beacon's body is plain text (the browser sends no other kind across sites without asking
// first); the text is the same JSON.
EM_JS(int, unstack_analytics_beacon, (const char* url, const char* body), {
    try {
        // True means only that the browser queued the beacon, not that it arrived.
        return navigator.sendBeacon(UTF8ToString(url), UTF8ToString(body)) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// Hidden covers the tab put away and the page closing; pagehide the browsers that skip it.
EM_JS(void, unstack_analytics_watch_page, (int token), {
    const hidden = () => _unstack_analytics_page_hidden(token);
    const onVisibility = () => { if (document.visibilityState === "hidden") hidden(); };
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("pagehide", hidden);
    Module.unstackAnalyticsWatches = Module.unstackAnalyticsWatches || {};
    Module.unstackAnalyticsWatches[token] = () => {
        document.removeEventListener("visibilitychange", onVisibility);
        window.removeEventListener("pagehide", hidden);
    };
});

EM_JS(void, unstack_analytics_unwatch_page, (int token), {
    const watches = Module.unstackAnalyticsWatches;
    if (watches && watches[token]) {
        watches[token]();
        delete watches[token];
    }
});
// clang-format on

std::string Batch(const std::vector<const std::string*>& events) {
    // Events are already JSON text, so they are joined without parsing: {"id":"a"} and {"id":"b"}
    // give {"events":[{"id":"a"},{"id":"b"}]}.
    std::string body = "{\"events\":[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) body += ',';
        body += *events[i];
    }
    body += "]}";
    return body;
}

}  // namespace

WebAnalytics::WebAnalytics(Options options)
    : options_(std::move(options)),
      collectorUrl_(options_.collectorUrl),
      session_(EventRecord::NewSessionId()),
      token_(NextToken()) {
    Instances()[token_] = this;
    // What earlier visits left waits for delivery with this visit's events.
    if (const auto text = BrowserStorage::Get(options_.key)) {
        std::size_t at = 0;
        std::size_t damaged = 0;
        while (at < text->size()) {
            std::size_t end = text->find('\n', at);
            if (end == std::string::npos) end = text->size();
            if (end > at) {
                std::string line = text->substr(at, end - at);
                // With exceptions off, a bad line yields a discarded value, which is_object()
                // rejects.
                const auto json = nlohmann::json::parse(line, nullptr, false);
                if (json.is_object() && json.contains("id") && json["id"].is_string()) {
                    queued_.push_back({json["id"].get<std::string>(), std::move(line)});
                } else {
                    ++damaged;  // one torn line would spoil every batch it went out in
                }
            }
            at = end + 1;
        }
        if (damaged > 0) {
            engine::Log::Warning("Analytics: " + std::to_string(damaged) +
                                 " damaged lines in the browser queue are dropped");
            // Rewrites storage without the damaged lines, so the next visit does not meet them
            // again.
            Save();
        }
    }
    if (Delivering()) {
        unstack_analytics_watch_page(token_);
        if (!queued_.empty()) Post();
    }
}

WebAnalytics::~WebAnalytics() {
    // From here on, answers and page events carrying this token find no instance and are ignored.
    Instances().erase(token_);
    if (retryTimer_ != 0) emscripten_clear_timeout(retryTimer_);
    if (Delivering()) unstack_analytics_unwatch_page(token_);
}

void WebAnalytics::ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) {
    nlohmann::ordered_json event;
    // The sequence starts at 1, so the third event of session "ab" gets the id "ab-3".
    event["id"] = session_ + "-" + std::to_string(++sequence_);
    event["name"] = std::string(name);
    event["parameters"] = EventRecord::Parameters(parameters);
    event["timestamp"] =
        EventRecord::Timestamp(options_.clock ? options_.clock() : std::chrono::system_clock::now());
    event["session"] = session_;
    queued_.push_back({event["id"].get<std::string>(), EventRecord::Dump(event)});
    // The event dropped may belong to the batch on its way; that is harmless, as the body was
    // already copied and Answered tolerates missing ids.
    if (queued_.size() > kMaxQueued) {
        queued_.pop_front();
        if (!warnedFull_) {
            warnedFull_ = true;
            engine::Log::Warning("Analytics: the browser queue is full; the oldest events are dropped");
        }
    }
    Save();
}

void WebAnalytics::SendEventsBuffer() {
    if (!Delivering()) {
        if (toldUndelivered_) return;
        toldUndelivered_ = true;
        engine::Log::Info("Analytics: events waiting in browser storage: " + std::to_string(queued_.size()) +
                          "; no collector is set");
        return;
    }
    if (posting_) {
        // Sent once this batch is answered.
        sendAgain_ = true;
        return;
    }
    // A retry already waits out its back-off and takes the newest events with it.
    if (retryTimer_ != 0) return;
    Post();
}

std::vector<std::string> WebAnalytics::Queued() const {
    std::vector<std::string> lines;
    lines.reserve(queued_.size());
    for (const auto& event : queued_) lines.push_back(event.json);
    return lines;
}

// Call only while no batch is out, since it overwrites inFlight_. Events stay in queued_; an empty
// queue leaves posting_ false, so a later send can start.
void WebAnalytics::Post() {
    sendAgain_ = false;
    std::vector<const std::string*> batch;
    inFlight_.clear();
    for (const auto& event : queued_) {
        if (batch.size() == kBatchSize) break;
        batch.push_back(&event.json);
        inFlight_.push_back(event.id);
    }
    if (batch.empty()) return;
    posting_ = true;
    unstack_analytics_post(token_, collectorUrl_.c_str(), Batch(batch).c_str());
}

void WebAnalytics::Answered(int status) {
    posting_ = false;
    if (status >= 200 && status <= 299) {
        failures_ = 0;
        // By id: events may have been dropped from the front meanwhile, when the queue was full.
        std::size_t removed = 0;
        for (const auto& id : inFlight_) {
            for (auto it = queued_.begin(); it != queued_.end(); ++it) {
                if (it->id != id) continue;
                queued_.erase(it);
                ++removed;
                break;
            }
            beaconed_.erase(id);
        }
        // A full batch suggests more is waiting: 250 queued events go out as 100, 100 and 50, and
        // the short one ends the chain unless sendAgain_ is set. Must be read before inFlight_ is
        // cleared.
        const bool full = inFlight_.size() == kBatchSize;
        inFlight_.clear();
        if (removed > 0) Save();
        if ((full || sendAgain_) && !queued_.empty()) Post();
        return;
    }
    // The failed events are still queued; forgetting their ids lets PageHidden offer them to a
    // beacon during the back-off.
    inFlight_.clear();
    ++failures_;
    const auto delay = RetryDelay(failures_, options_.firstRetry, options_.maxRetry);
    engine::Log::Warning("Analytics: the collector answered " +
                         (status == 0 ? std::string("nothing") : std::to_string(status)) +
                         "; trying again in " + std::to_string(delay.count()) + " ms");
    retryTimer_ =
        static_cast<int>(emscripten_set_timeout(&OnRetryTimer, static_cast<double>(delay.count()),
                                                reinterpret_cast<void*>(static_cast<std::intptr_t>(token_))));
}

void WebAnalytics::RetryDue() {
    // Zero means no retry is pending; left set, it would make SendEventsBuffer return early for
    // good.
    retryTimer_ = 0;
    if (!posting_) Post();
}

void WebAnalytics::PageHidden() {
    if (!Delivering()) return;
    std::vector<const std::string*> events;
    std::vector<const std::string*> ids;
    // Room for the 13 characters of {"events":[]} with a little to spare; each event then adds its
    // own size and one for the comma.
    std::size_t bytes = 16;
    for (const auto& event : queued_) {
        bool onItsWay = beaconed_.contains(event.id);
        for (const auto& id : inFlight_) onItsWay = onItsWay || id == event.id;
        if (onItsWay) continue;
        // Stops rather than skipping ahead, so the beacon takes the oldest eligible events without
        // gaps.
        if (bytes + event.json.size() + 1 > kMaxBeaconBytes) break;
        bytes += event.json.size() + 1;
        events.push_back(&event.json);
        ids.push_back(&event.id);
    }
    if (events.empty()) return;
    if (unstack_analytics_beacon(collectorUrl_.c_str(), Batch(events).c_str()) != 0) {
        // Marked only once accepted, so a refused set is offered again at the next hide.
        for (const std::string* id : ids) beaconed_.insert(*id);
        engine::Log::Info("Analytics: " + std::to_string(events.size()) +
                          " events handed to the browser's beacon");
    } else {
        engine::Log::Warning("Analytics: the browser took no beacon; the events wait for the next visit");
    }
}

void WebAnalytics::Save() {
    std::string text;
    for (const auto& event : queued_) {
        text += event.json;
        text += '\n';
    }
    // Storage is tried at every save; the flag silences only the repeated warning.
    if (BrowserStorage::Set(options_.key, text) || warnedRefused_) return;
    warnedRefused_ = true;
    engine::Log::Warning("Analytics: browser storage refused the queue; events are kept for this visit only");
}

}  // namespace unstack::platform
