#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool soak`: boots the whole application headless as autoplay does and throws random
// events at it (taps, drags, buttons, popup answers, focus changes, ad actions, clock jumps), all
// from one seeded generator, checking after each one what must always hold: the grid and its
// cubes, the stock and the store, the pause and the popups' input, the level's progress, and the
// ad requests' answers. The first broken rule ends the run with the event and the seed.
class SoakCommand {
public:
    static constexpr std::string_view kName = "soak";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool soak --events N [--seed S] [--data-dir D] [--content-dir C]";

    // `args` follow the command name. Returns the exit code: 0 when every rule held for every
    // event; 1 on the first broken rule or when the game could not start; 2 after printing the
    // fault and the usage to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
