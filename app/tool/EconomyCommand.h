#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool economy`: one new player's store per kind of player, played from level 1 on through
// the whole game headless by the careful player of HeadlessPlayer, to see what the economy gives
// and takes over many levels: coins, hints, undos, stars and chests after each level, the videos
// watched, and where a player is stuck. Two kinds: one who never watches a rewarded video and one
// who watches every one it is offered. A table, or with `--json` one object for the report command.
class EconomyCommand {
public:
    static constexpr std::string_view kName = "economy";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool economy [--levels N] [--player never|every|both] [--seed S] [--content-dir C] "
        "[--json]\n"
        "  plays levels 1 to N (150) on a new store per player, as the careful player plays:\n"
        "  'never' watches no rewarded video and buys a hint or more time with coins when it needs one;\n"
        "  'every' watches each video it is offered. A level lost for time is tried 3 times in all. A\n"
        "  player is stuck when it needs a hint or more time that its coins do not buy and no video gives\n"
        "  it; it stops there.";

    // `args` follow the command name. Returns 0 when every player was played (stuck or not); 1 when
    // the content or the game could not be had; 2 after printing the fault and the usage to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
