/*
 * Maps a status to a string literal, so the returned view needs no owner and stays valid for the
 * whole run.
 */
#include "engine/sdk/Push.h"

namespace unstack::engine {

std::string_view ToString(PushServiceStatus status) {
    switch (status) {
        case PushServiceStatus::Available:
            return "Available";
        case PushServiceStatus::ServiceMissing:
            return "ServiceMissing";
        case PushServiceStatus::ServiceDisabled:
            return "ServiceDisabled";
        case PushServiceStatus::UpdateRequired:
            return "UpdateRequired";
        case PushServiceStatus::PermissionDenied:
            return "PermissionDenied";
        case PushServiceStatus::Unknown:
            break;
    }
    // Also answers a value outside the enumeration, such as one cast from an integer.
    return "Unknown";
}

}  // namespace unstack::engine
