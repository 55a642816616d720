/*
 * Turns a shape file and a level number into a text listing of arrows. The arguments are checked
 * first, then the whole file is read and parsed into a shape; an ArrowLayout made from it searches
 * for a seed and builds the directions from that seed. Messages go to `err`, so `out` carries just
 * the listing and can be piped on.
 */
#include "app/tool/LayoutCommand.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/tool/ToolArgs.h"
#include "game/core/ArrowLayout.h"
#include "game/core/LevelShapeReader.h"

namespace unstack::tool {
namespace {

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool layout: " << fault << '\n' << LayoutCommand::kUsage << '\n';
    return 2;
}

// Same exit code as UsageError but without the usage line: the arguments were well formed, and the
// level or the file is what failed.
int Fail(std::ostream& err, const std::string& fault) {
    err << "unstack-tool layout: " << fault << '\n';
    return 2;
}

}  // namespace

int LayoutCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    constexpr std::array<std::string_view, 3> kKnown = {"shape", "level", "previous-seed"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown)) return UsageError(err, flags.Error());
    const auto shapePath = flags.Get("shape");
    if (!shapePath || shapePath->empty()) return UsageError(err, "--shape is required");
    const auto levelText = flags.Get("level");
    if (!levelText) return UsageError(err, "--level is required");
    const auto level = ToolArgs::ParseInt32(*levelText);
    if (!level || *level < 1)
        return UsageError(err,
                          "--level must be a level number from 1, got '" + std::string(*levelText) + "'");
    std::int32_t previousSeed = 0;
    // Without the flag the previous seed stays 0, the value PlayedLevels also starts a session
    // with.
    if (const auto text = flags.Get("previous-seed")) {
        const auto parsed = ToolArgs::ParseInt32(*text);
        if (!parsed)
            return UsageError(err,
                              "--previous-seed must be a 32-bit integer, got '" + std::string(*text) + "'");
        previousSeed = *parsed;
    }
    // Tested before the file is opened, so these two levels are refused whatever --shape names.
    if (*level == 1 || *level == 5) {
        return Fail(err, "level " + std::to_string(*level) +
                             " plays an authored container; its arrows are not drawn");
    }

    std::ifstream in{std::string(*shapePath), std::ios::binary};
    if (!in) return Fail(err, "cannot read '" + std::string(*shapePath) + "'");
    std::ostringstream text;
    text << in.rdbuf();
    const ShapeReadResult read = LevelShapeReader::Read({std::string(*shapePath), text.str()});
    if (!read.Ok()) return Fail(err, read.error);

    bool odd = false;
    // An odd voxel count only warns; the listing is still made and the exit code stays 0.
    const ArrowLayout layout = ArrowLayout::ForShape(*read.shape, &odd);
    if (odd) err << "warning: Wrong voxels count! Voxels count must be a multiple of two!\n";
    // The search may hand the previous seed back instead of finding one, so the arrows can depend
    // on --previous-seed.
    const std::int32_t seed = layout.Search(*level, previousSeed).seed;
    std::vector<CubeDirectionType> directions;
    layout.Build(seed, directions);
    out << "seed " << seed << '\n';
    for (std::size_t i = 0; i < directions.size(); ++i) {
        // directions[i] belongs to Cells()[i]; the shared index is the only link between the two
        // lists.
        const auto& c = layout.Cells()[i];
        out << c.x << ' ' << c.y << ' ' << c.z << ' ' << ToString(directions[i]) << '\n';
    }
    // Flushing first makes a failed write, such as a full disk, show in the stream state, which
    // then gives exit code 1.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace unstack::tool
