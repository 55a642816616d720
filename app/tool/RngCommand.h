#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool rng`: prints the draws of the seeded generator, to check a level's sequence by hand.
class RngCommand {
public:
    static constexpr std::string_view kName = "rng";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool rng --seed S [--count N] [--min A] [--max B]";

    // `args` follow the command name. Returns the exit code: 0, or 2 after printing the fault and
    // the usage line to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
