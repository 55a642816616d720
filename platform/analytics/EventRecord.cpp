/*
 * Produces the parts of an analytics event: a random session id, a UTC time stamp, the parameter
 * list and the final text. The functions share no state and don't call one another; a caller joins
 * their results. Objects are ordered JSON, so keys are written in the order they were set.
 */
#include "platform/analytics/EventRecord.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>

namespace unstack::platform::EventRecord {

std::string NewSessionId() {
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        // Each draw gives eight digits, lowest four bits first, so 0x1234abcd becomes "dcba4321"
        // and four draws make 32 characters.
        std::uint32_t bits = device();
        for (int i = 0; i < 8; ++i, bits >>= 4) id.push_back(kHex[bits & 0xf]);
    }
    return id;
}

std::string Timestamp(std::chrono::system_clock::time_point time) {
    const auto since = time.time_since_epoch();
    // Rounding down keeps the milliseconds from 0 to 999 before 1970 too: -1.5 s splits into -2 s
    // and 500 ms, where truncation would leave -500 ms.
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

nlohmann::ordered_json Parameters(const engine::AnalyticsParameters& parameters) {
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

std::string Dump(const nlohmann::ordered_json& json) {
    // An indent of -1 adds no line breaks, and breaks inside strings are escaped. The default
    // error handler would throw on bad UTF-8; this one writes U+FFFD instead.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace unstack::platform::EventRecord
