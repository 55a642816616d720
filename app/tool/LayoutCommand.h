#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool layout`: the arrows a level number gives a shape file, as the game lays them out.
class LayoutCommand {
public:
    static constexpr std::string_view kName = "layout";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool layout --shape FILE --level L [--previous-seed P]";
    // Prints "seed N", then "x y z DIRECTION" per cube in order of x, then y, then z. Returns 0, or 2
    // after printing the fault (and for a bad argument the usage line) to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
