#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool replay SCRIPT`: reads a replay script whole (a bad line stops it before anything
// runs) and plays it against the whole headless game on a data folder: a new one unless one is
// named. `show` lines and the line of a step that could not be done go to standard output.
class ReplayCommand {
public:
    static constexpr std::string_view kName = "replay";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool replay SCRIPT [--data-dir D] [--content-dir C] [--seed S]";

    // `args` follow the command name. Returns the exit code: 0 when every step was done and every
    // `expect` held; 1 at the first step that could not be done or `expect` that failed; 2 on a bad
    // line of the script or a bad option, after naming it on `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
