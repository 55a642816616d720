// unstack-tool: developer commands that run the game's own code outside the game.

#include <array>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "app/tool/AutoplayCommand.h"
#include "app/tool/EconomyCommand.h"
#include "app/tool/LayoutCommand.h"
#include "app/tool/NotificationsCommand.h"
#include "app/tool/PlayersCommand.h"
#include "app/tool/PrefsCommand.h"
#include "app/tool/ReplayCommand.h"
#include "app/tool/ReportCommand.h"
#include "app/tool/RngCommand.h"
#include "app/tool/SoakCommand.h"
#include "app/tool/SolveCommand.h"
#include "app/tool/StatsCommand.h"
#include "app/tool/ValidateCommand.h"

namespace {

using unstack::tool::AutoplayCommand;
using unstack::tool::EconomyCommand;
using unstack::tool::LayoutCommand;
using unstack::tool::NotificationsCommand;
using unstack::tool::PlayersCommand;
using unstack::tool::PrefsCommand;
using unstack::tool::ReplayCommand;
using unstack::tool::ReportCommand;
using unstack::tool::RngCommand;
using unstack::tool::SoakCommand;
using unstack::tool::SolveCommand;
using unstack::tool::StatsCommand;
using unstack::tool::ValidateCommand;

// One row of the dispatch table: main compares the first argument with the name and calls the
// function of the row that matches.
struct Command {
    std::string_view name;
    std::string_view usage;
    // A plain function pointer, so each command's Run must be static with exactly this signature.
    // What it returns becomes the exit code of the process.
    int (*run)(std::span<const std::string_view>, std::ostream&, std::ostream&);
};

// Rows are printed in this order and searched from the top, so a repeated name would hide the
// later row. Raise the count with each new row: too small does not compile, too large leaves an
// empty row whose run is null.
constexpr std::array<Command, 13> kCommands = {
    Command{RngCommand::kName, RngCommand::kUsage, &RngCommand::Run},
    Command{LayoutCommand::kName, LayoutCommand::kUsage, &LayoutCommand::Run},
    Command{NotificationsCommand::kName, NotificationsCommand::kUsage, &NotificationsCommand::Run},
    Command{AutoplayCommand::kName, AutoplayCommand::kUsage, &AutoplayCommand::Run},
    Command{SolveCommand::kName, SolveCommand::kUsage, &SolveCommand::Run},
    Command{StatsCommand::kName, StatsCommand::kUsage, &StatsCommand::Run},
    Command{ValidateCommand::kName, ValidateCommand::kUsage, &ValidateCommand::Run},
    Command{SoakCommand::kName, SoakCommand::kUsage, &SoakCommand::Run},
    Command{PrefsCommand::kName, PrefsCommand::kUsage, &PrefsCommand::Run},
    Command{ReplayCommand::kName, ReplayCommand::kUsage, &ReplayCommand::Run},
    Command{ReportCommand::kName, ReportCommand::kUsage, &ReportCommand::Run},
    Command{PlayersCommand::kName, PlayersCommand::kUsage, &PlayersCommand::Run},
    Command{EconomyCommand::kName, EconomyCommand::kUsage, &EconomyCommand::Run},
};

void PrintUsage(std::ostream& stream) {
    for (const Command& command : kCommands) stream << command.usage << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program's own name; the views point into argv, which outlives them.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // Only the first argument is tested, so "validate --help" goes on to the command.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        PrintUsage(std::cout);
        return 0;
    }
    if (!args.empty()) {
        for (const Command& command : kCommands) {
            if (command.name == args[0]) {
                // Run gets what follows the name: "validate --content DIR" passes {"--content",
                // "DIR"}.
                return command.run(std::span<const std::string_view>(args).subspan(1), std::cout, std::cerr);
            }
        }
        std::cerr << "unstack-tool: unknown command '" << args[0] << "'\n";
    }
    // Reached with no arguments or an unknown name; the exit code 2 matches what
    // ValidateCommand::Run returns for a usage fault.
    PrintUsage(std::cerr);
    return 2;
}
