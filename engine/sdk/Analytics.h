#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/EnumNames.h"

namespace unstack::engine {

// One parameter value of an analytics event: a 32-bit integer, a boolean or a text. Only those
// three convert implicitly; anything else (a double, a 64-bit count, a pointer) is refused at
// compile time, so a text literal can never turn into a boolean.
class AnalyticsValue {
public:
    enum class Type { Int, Bool, Text };

    AnalyticsValue(std::int32_t value) : value_(value) {}
    AnalyticsValue(bool value) : value_(value) {}
    AnalyticsValue(std::string value) : value_(std::move(value)) {}
    AnalyticsValue(std::string_view value) : value_(std::string(value)) {}
    AnalyticsValue(const char* value) : value_(std::string(value)) {}
    template <class T>
    AnalyticsValue(T) = delete;

    Type GetType() const { return static_cast<Type>(value_.index()); }
    // Each is only meaningful for its own type: another type answers 0, false or "".
    std::int32_t Int() const { return GetType() == Type::Int ? std::get<std::int32_t>(value_) : 0; }
    bool Bool() const { return GetType() == Type::Bool && std::get<bool>(value_); }
    std::string_view Text() const {
        return GetType() == Type::Text ? std::string_view(std::get<std::string>(value_)) : std::string_view();
    }

    friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

private:
    std::variant<std::int32_t, bool, std::string> value_;
};

inline constexpr auto kAnalyticsValueTypeNames = MakeEnumNames<AnalyticsValue::Type>({
    {AnalyticsValue::Type::Int, "int"},
    {AnalyticsValue::Type::Bool, "bool"},
    {AnalyticsValue::Type::Text, "text"},
});

constexpr std::string_view ToString(AnalyticsValue::Type type) noexcept {
    return kAnalyticsValueTypeNames.Name(type);
}

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The parameters of one event in the order they were added; the order is part of the event.
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The analytics SDK: events are queued as they are reported and delivered to the back end in
// batches. Main thread only; neither call blocks on the network, and neither fails: an event that
// cannot be delivered now stays queued for a later send.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void ReportEvent(std::string_view name, AnalyticsParameters parameters) = 0;
    // Starts delivering everything queued so far, without waiting for the next batch.
    virtual void SendEventsBuffer() = 0;
};

}  // namespace unstack::engine
