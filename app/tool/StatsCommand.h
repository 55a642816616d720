#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool stats`: one table row per authored level and pool entry, with what a designer
// weighs: size, time, the game's difficulty figure, the hints the level needs and its theme.
class StatsCommand {
public:
    static constexpr std::string_view kName = "stats";
    static constexpr std::string_view kUsage = "usage: unstack-tool stats [--content DIR] [--budget NODES]";

    // Prints a markdown table whose columns line up in a terminal too. Returns 0, 1 on a content
    // fault (the row says so and the fault goes to `err`; also for any fault the configuration's
    // loader repaired), 2 on a bad argument.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
