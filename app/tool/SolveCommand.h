#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/tool/PlayedLevels.h"
#include "game/core/HintSolver.h"

namespace unstack::tool {

// `unstack-tool solve`: the fewest hints each level needs when the player taps only free cubes,
// with the arrows the game gives it.
class SolveCommand {
public:
    static constexpr std::string_view kName = "solve";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool solve (--level N | --all | --shape FILE --level N) [--content DIR] [--budget "
        "NODES]";
    static constexpr std::size_t kDefaultBudget = 200000;

    // One line per level. Returns 0 when every level was solved (exactly or to a bound), 1 on a
    // content fault (printed with its file to `err`; for --all any the configuration's loader
    // reports, even one it repaired), 2 on a bad argument.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

    // Solves a built level; nullopt with `fault` (naming the file) when its content is broken.
    static std::optional<SolveResult> SolveLevel(const PlayedLevel& level, std::size_t budget,
                                                 std::string& fault);

    // "hints: 2 (exact)", "hints: at most 5, at least 3 (search stopped after 200000 nodes)".
    static std::string HintsText(const SolveResult& result, std::size_t budget);
};

}  // namespace unstack::tool
