/*
 * Turns the command line into a headless game run: options are parsed, the ad simulator's settings
 * are settled, the data folder is prepared, the game starts and a player works through the levels.
 * Faults in the options end the run with 2 before the data folder is made, while failures after
 * that give 1. The game's store can be wrapped in a journal through a callback handed over at
 * start. The player reports through another callback, which prints a level's line and adds to the
 * totals that the summary shows once play returns.
 */
#include "app/tool/AutoplayCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/player/HeadlessGame.h"
#include "app/player/HeadlessPlayer.h"
#include "app/tool/HeadlessRun.h"
#include "app/tool/StoreJournal.h"
#include "app/tool/ToolArgs.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::tool {

namespace {

// Returns the exit code for a bad command line, so a caller can report the fault and leave in one
// statement.
int Usage(std::ostream& err, const std::string& fault) {
    err << "unstack-tool autoplay: " << fault << '\n'
        << AutoplayCommand::kUsage << '\n'
        << platform::AdsSimulatorSettings::OptionsHelp() << '\n';
    return 2;
}

}  // namespace

int AutoplayCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // Zero means the option was not given: the parser accepts nothing below 1, so the check after
    // the loop can tell.
    int levels = 0;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir = UNSTACK_CONTENT_DIR;
    std::uint64_t seed = 1;
    bool moves = false;  // every tap, hint and popup answer on standard output
    std::filesystem::path journalFile;
    platform::AdsSimulatorSettings ads;
    bool adsRead = false;
    // Held back until the content's settings are read, since --content-dir may come after an ad
    // option. The views point into `args`, which outlives them.
    std::vector<std::pair<std::string_view, std::string_view>> adOptions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage << '\n' << platform::AdsSimulatorSettings::OptionsHelp() << '\n';
            return 0;
        }
        // Past the help flags, every option takes a value, so a name in last place is refused
        // before it is looked up. With `--levels 5 --seed 7`, the first pass reads items 0 and 1,
        // and the loop's own step then lands on item 2.
        if (i + 1 >= args.size()) return Usage(err, "option '" + std::string(arg) + "' needs a value");
        const std::string_view value = args[++i];
        if (arg == "--levels") {
            const auto n = ToolArgs::ParseInt32(value);
            if (!n || *n < 1 || *n > 10000)
                return Usage(err, "--levels must be a whole number from 1 to 10000");
            levels = *n;
        } else if (arg == "--data-dir") {
            dataDir = std::string(value);
        } else if (arg == "--content-dir") {
            contentDir = std::string(value);
        } else if (arg == "--moves") {
            if (value != "on" && value != "off") return Usage(err, "--moves must be on or off");
            moves = value == "on";
        } else if (arg == "--journal") {
            journalFile = std::string(value);
        } else if (arg == "--seed") {
            const auto n = ToolArgs::ParseInt32(value);
            if (!n || *n < 1) return Usage(err, "--seed must be a whole number from 1");
            seed = static_cast<std::uint64_t>(*n);
        } else if (platform::AdsSimulatorSettings::IsOption(arg)) {
            adOptions.emplace_back(arg, value);
        } else {
            return Usage(err, "unknown option '" + std::string(arg) + "'");
        }
    }
    if (levels == 0) return Usage(err, "--levels is required");

    // The ad network starts from the settings' section, then the options change it.
    {
        const platform::DirectoryContentSource content(contentDir);
        std::vector<std::string> warnings;
        ads = platform::AdsSimulatorSettings::Read(content, warnings);
        for (const auto& warning : warnings) err << "warning: " << warning << '\n';
        // The run's seed replaces the one just read, so --seed drives the ads as well as the game.
        // It is set before the ad options, which are applied on top in the order given; a repeated
        // option is applied again.
        ads.seed = seed;
        adsRead = true;
    }
    for (const auto& [option, value] : adOptions) {
        std::string fault;
        if (!ads.SetOption(option, value, fault)) return Usage(err, fault);
    }

    // An empty path is filled in here, so the game and the opening line below both see the folder
    // really used.
    if (!PrepareDataFolder(dataDir, "autoplay", err)) return 1;
    // The game's own lines are noise here; what goes wrong still shows.
    const ErrorsOnlyLog quiet(err);
    std::string error;
    HeadlessGame::Options options{dataDir, contentDir, seed, adsRead ? std::optional(ads) : std::nullopt};
    StoreJournal* journal = nullptr;  // owned by the game
    if (!journalFile.empty()) {
        // Captures by reference: `journalFile`, `error` and `journal` are locals declared before
        // the game. A failed open leaves its reason in `error` and `journal` null, which the check
        // after the start looks for.
        options.wrapStore = [&](engine::KeyValueStore& store) -> std::unique_ptr<engine::KeyValueStore> {
            auto opened = StoreJournal::Open(journalFile, store, error);
            journal = opened.get();
            return opened;
        };
    }
    auto game = HeadlessGame::Start(options, error);
    // A requested journal is a condition of the run: without one the run stops here, even if the
    // game itself started.
    if (!game || (!journalFile.empty() && journal == nullptr)) {
        if (error.empty()) error = "the journal " + journalFile.string() + " cannot be opened";
        err << "unstack-tool autoplay: " << error << '\n';
        return 1;
    }
    // Whoever kills and restarts the game tells a kill during start-up from one during play.
    if (journal != nullptr) journal->Note("ready");
    out << "Autoplay of " << levels << " levels, seed " << seed << ", data in " << dataDir.string() << '\n';

    struct Totals {
        int won = 0;
        int taps = 0;
        int hints = 0;
        int stars = 0;
        double seconds = 0.0;
    } totals;
    // Coins are a balance, not a gain, so the latest report replaces the last one instead of being
    // added. Levels ending with 150 and then 170 coins give 170 in the summary, while 12 and 30
    // taps give 42.
    int lastCoins = 0;
    HeadlessPlayer player(game->Engine(), game->App(), moves ? stdout : nullptr);
    player.onLevel = [&](const HeadlessPlayer::LevelReport& report) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "level %4d  cubes %4d  taps %5d  hints %3d  stars %5d  coins %6d  %-4s  %7.1f s",
                      report.level, report.cubes, report.taps, report.hintsUsed, report.stars, report.coins,
                      report.won ? "won" : "lost", static_cast<double>(report.gameSeconds));
        out << line;
        // The reason for stopping is shown only for a level that was not won, and only when the
        // player gave one.
        if (!report.won && !report.stop.empty()) out << "  (" << report.stop << ")";
        out << '\n';
        totals.won += report.won ? 1 : 0;
        totals.taps += report.taps;
        totals.hints += report.hintsUsed;
        totals.stars += report.stars;
        totals.seconds += report.gameSeconds;
        lastCoins = report.coins;
    };
    // Real time, measured around play alone, so start-up is left out. The summary sets it beside
    // the game's own seconds, which run on a different clock.
    const auto started = std::chrono::steady_clock::now();
    const bool all = player.Play(levels);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char summary[320];
    std::snprintf(
        summary, sizeof summary,
        "%d of %d levels won; %d taps, %d hints, %d stars, %d coins held; %.0f s of game time in %.1f s",
        totals.won, levels, totals.taps, totals.hints, totals.stars, lastCoins, totals.seconds, wall);
    out << summary << '\n';
    return all ? 0 : 1;
}

}  // namespace unstack::tool
