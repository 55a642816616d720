#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace unstack::tool {

// `unstack-tool report`: writes the level designer's report page by running
// tools/report/make_report.py (beside the source this tool was built from) with Debian's python.
class ReportCommand {
public:
    static constexpr std::string_view kName = "report";
    static constexpr std::string_view kUsage =
        "usage: unstack-tool report --out DIR [--players FILE] [--events FILE] [--economy FILE]\n"
        "                           [--thumbnails LEVELS] [--game PATH]\n"
        "  --players: from unstack-tool players --json; --events: a real players' analytics file;\n"
        "  --economy: from unstack-tool economy --json, plotted with where the non-watching player stops\n"
        "  LEVELS: such as 1-62 or 1,5,11-20, pictured by the desktop game (the one built beside this tool\n"
        "  unless --game names another)";

    // Returns the script's exit code (0, or 1 on a fault it names), 2 on a bad argument, 3 when
    // the script or its python cannot be started.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
