#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool prefs`: prints what the player's store holds, one "key value" line per stored
// value in key order, after a first line that says whether the store is whole. It opens the file
// read-only and never repairs, sets aside or checkpoints it, so it can look at a store exactly as
// a killed game left it.
class PrefsCommand {
public:
    static constexpr std::string_view kName = "prefs";
    static constexpr std::string_view kUsage = "usage: unstack-tool prefs [--data-dir D]";

    // `args` follow the command name. Returns the exit code: 0 when the store is whole or there is
    // none yet; 1 when it is damaged or cannot be read; 2 after printing the fault and the usage to
    // `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
