#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool notifications`: lists the return notifications the game has scheduled on this
// machine (they are kept in the player's data folder), soonest first, or says there are none.
class NotificationsCommand {
public:
    static constexpr std::string_view kName = "notifications";
    static constexpr std::string_view kUsage = "usage: unstack-tool notifications [--data-dir D]";

    // `args` follow the command name. Returns the exit code: 0; 1 when the list cannot be read or
    // no data folder is found; 2 after printing the fault and the usage line to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
