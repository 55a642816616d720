/*
 * Answers a status's log name from the header's name table.
 */
#include "engine/sdk/Push.h"

namespace unstack::engine {

std::string_view ToString(PushServiceStatus status) {
    return kPushServiceStatusNames.Name(status, "Unknown");
}

}  // namespace unstack::engine
