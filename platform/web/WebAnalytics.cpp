#include "platform/web/WebAnalytics.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "platform/analytics/EventRecord.h"
#include "platform/web/BrowserStorage.h"

namespace unstack::platform {

WebAnalytics::WebAnalytics(Options options)
    : options_(std::move(options)), session_(EventRecord::NewSessionId()) {
    // What earlier visits left waits for delivery with this visit's events.
    if (const auto text = BrowserStorage::Get(options_.key)) {
        std::size_t at = 0;
        while (at < text->size()) {
            std::size_t end = text->find('\n', at);
            if (end == std::string::npos) end = text->size();
            if (end > at) queued_.push_back(text->substr(at, end - at));
            at = end + 1;
        }
    }
}

void WebAnalytics::ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) {
    nlohmann::ordered_json event;
    event["id"] = session_ + "-" + std::to_string(++sequence_);
    event["name"] = std::string(name);
    event["parameters"] = EventRecord::Parameters(parameters);
    event["timestamp"] =
        EventRecord::Timestamp(options_.clock ? options_.clock() : std::chrono::system_clock::now());
    event["session"] = session_;
    queued_.push_back(EventRecord::Dump(event));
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
    if (toldUndelivered_) return;
    toldUndelivered_ = true;
    engine::Log::Info("Analytics: events waiting in browser storage: " + std::to_string(queued_.size()) +
                      "; this build delivers none yet");
}

void WebAnalytics::Save() {
    std::string text;
    for (const auto& line : queued_) {
        text += line;
        text += '\n';
    }
    if (BrowserStorage::Set(options_.key, text) || warnedRefused_) return;
    warnedRefused_ = true;
    engine::Log::Warning("Analytics: browser storage refused the queue; events are kept for this visit only");
}

}  // namespace unstack::platform
