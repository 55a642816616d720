#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool autoplay`: boots the whole application headless (the project scope, the loading
// scene with its consent accepted as a player would, the game scene) on a data folder and plays
// levels as a patient player would, on the game's own clock as fast as the machine allows. One
// line per level, then a summary. `--journal F` notes every write to the player's store in F,
// before and after it (see StoreJournal), for the kill-and-restart check.
class AutoplayCommand {
public:
    static constexpr std::string_view kName = "autoplay";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool autoplay --levels N [--data-dir D] [--seed S] [--content-dir C]\n"
        "                            [--moves on|off] [--journal F] [--ad-... V]";

    // `args` follow the command name. Returns the exit code: 0 when every level was won; 1 when the
    // player got stuck or the game could not start; 2 after printing the fault and the usage to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
