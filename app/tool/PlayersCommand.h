#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool players`: plays each level with simulated players of a few skills (the careful
// and the hasty player of HeadlessPlayer) through the whole game headless, a new player's folder
// per run, and tells how each fared and how hard the level is for them in one figure. A table, or
// with `--json` one object for the report command.
class PlayersCommand {
public:
    static constexpr std::string_view kName = "players";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool players [--levels A-B] [--pool N|A-B] [--seeds K] [--content-dir C] [--json]";

    // `args` follow the command name. Returns 0 when every level was played; 1 when the content or
    // the game could not be had; 2 after printing the fault and the usage to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
