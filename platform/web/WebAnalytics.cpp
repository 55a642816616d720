#include "platform/web/WebAnalytics.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Log.h"
#include "platform/web/BrowserStorage.h"

namespace unstack::platform {

namespace {

// 128 random bits (the browser's crypto source): two visits never share a session.
std::string NewSessionId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = device();
        for (int i = 0; i < 8; ++i, bits >>= 4) id.push_back(kHex[bits & 0xf]);
    }
    return id;
}

nlohmann::ordered_json ParametersJson(const engine::AnalyticsParameters& parameters) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& p : parameters) {
        nlohmann::ordered_json item;
        item["name"] = p.name;
        item["type"] = std::string(engine::ToString(p.value.GetType()));
        switch (p.value.GetType()) {
            case engine::AnalyticsValue::Type::Int:
                item["value"] = p.value.Int();
                break;
            case engine::AnalyticsValue::Type::Bool:
                item["value"] = p.value.Bool();
                break;
            case engine::AnalyticsValue::Type::Text:
                item["value"] = std::string(p.value.Text());
                break;
        }
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace

WebAnalytics::WebAnalytics(Options options) : options_(std::move(options)), session_(NewSessionId()) {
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

std::string WebAnalytics::Timestamp(std::chrono::system_clock::time_point time) {
    const auto since = time.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - seconds).count();
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

void WebAnalytics::ReportEvent(std::string_view name, engine::AnalyticsParameters parameters) {
    nlohmann::ordered_json event;
    event["id"] = session_ + "-" + std::to_string(++sequence_);
    event["name"] = std::string(name);
    event["parameters"] = ParametersJson(parameters);
    event["timestamp"] = Timestamp(options_.clock ? options_.clock() : std::chrono::system_clock::now());
    event["session"] = session_;
    // Texts that are not UTF-8 are mended rather than refused: the event still counts.
    queued_.push_back(event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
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
