#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace unstack::engine {

// What the push service's start-up check found on the device.
enum class PushServiceStatus {
    Available,
    ServiceMissing,    // no push service on this device
    ServiceDisabled,   // present but switched off
    UpdateRequired,    // present but too old
    PermissionDenied,  // the player refused notifications from the outside
    Unknown,
};

inline constexpr auto kPushServiceStatusNames = MakeEnumNames<PushServiceStatus>({
    {PushServiceStatus::Available, "Available"},
    {PushServiceStatus::ServiceMissing, "ServiceMissing"},
    {PushServiceStatus::ServiceDisabled, "ServiceDisabled"},
    {PushServiceStatus::UpdateRequired, "UpdateRequired"},
    {PushServiceStatus::PermissionDenied, "PermissionDenied"},
    {PushServiceStatus::Unknown, "Unknown"},
});

// The status's name as it appears in the log ("ServiceMissing"); "Unknown" for a value outside
// the enumeration.
std::string_view ToString(PushServiceStatus status);

struct PushToken {
    std::string Value;  // a credential: never logged
};

struct PushMessage {
    std::string From;
    std::map<std::string, std::string> Data;
};

// The push messaging SDK: a registration token when the device is enrolled, and the messages
// that arrive while the game runs. Every handler and continuation runs on the main thread.
class IPushMessaging {
public:
    using TokenHandler = std::function<void(IPushMessaging& sender, const PushToken& token)>;
    using MessageHandler = std::function<void(IPushMessaging& sender, const PushMessage& message)>;
    using StatusHandler = std::function<void(PushServiceStatus status)>;

    virtual ~IPushMessaging() = default;

    virtual void SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual void SubscribeMessageReceived(MessageHandler handler) = 0;
    // Checks, without blocking, that the device can take push messages; the continuation gets the
    // status some frames later (or at once).
    virtual void CheckServicesAsync(StatusHandler continuation) = 0;
    // The SDK's application instance, made on first use; only valid after an Available check.
    virtual void OpenDefaultApplication() = 0;
    // Enrols the device and asks for a token as soon as the application instance starts.
    virtual void SetRegistrationAtStart(bool enabled) = 0;
};

}  // namespace unstack::engine
