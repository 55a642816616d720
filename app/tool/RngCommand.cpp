/*
 * Prints consecutive draws from one seeded generator, one per line. Run fills the four numbers
 * from the flags, checks them and only then creates the generator, so a bad argument prints no
 * draws.
 */
#include "app/tool/RngCommand.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "app/tool/ToolArgs.h"
#include "game/core/SeededRandom.h"

namespace unstack::tool {
namespace {

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool rng: " << fault << '\n' << RngCommand::kUsage << '\n';
    return 2;
}

}  // namespace

int RngCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    constexpr std::array<std::string_view, 4> kKnown = {"seed", "count", "min", "max"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown)) return UsageError(err, flags.Error());

    // Tested apart from the loop below, which takes a missing flag to mean its default; the seed
    // has none.
    if (!flags.Get("seed")) return UsageError(err, "--seed is required");
    std::int32_t seed = 0;
    std::int32_t count = 10;
    std::int32_t minValue = 0;
    std::int32_t maxValue = 6;
    // Each name is paired with a pointer to its variable, so one loop can parse all four and write
    // the results back.
    for (auto [name, value] : {std::pair{"seed", &seed}, std::pair{"count", &count},
                               std::pair{"min", &minValue}, std::pair{"max", &maxValue}}) {
        const auto text = flags.Get(name);
        if (!text) continue;  // the default stands
        const auto parsed = ToolArgs::ParseInt32(*text);
        if (!parsed) {
            return UsageError(err, std::string("--") + name + " must be a 32-bit integer, got '" +
                                       std::string(*text) + "'");
        }
        *value = *parsed;
    }
    // A count of 0 passes and prints nothing; equal bounds pass as well.
    if (count < 0) return UsageError(err, "--count must not be negative");
    if (minValue > maxValue) return UsageError(err, "--min must not exceed --max");

    // One generator serves the whole run; making it inside the loop would repeat the first draw.
    // With only --seed given, this prints ten results of Next(0, 6).
    SeededRandom random(seed);
    for (std::int32_t i = 0; i < count; ++i) out << random.Next(minValue, maxValue) << '\n';
    out.flush();
    return out ? 0 : 1;
}

}  // namespace unstack::tool
