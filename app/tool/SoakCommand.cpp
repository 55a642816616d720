/*
 * Drives the headless game through a seeded series of events and stops at the first broken rule.
 * Run parses the options, prepares the data folder and quiets the log; RunSoak starts the Soak,
 * steps it and prints the totals. The exit code decides what happens to the folder: one created
 * for this run is deleted after a clean finish, but stays after a failure so that it can be
 * examined.
 */
#include "app/tool/SoakCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/player/CountingAdsMediation.h"
#include "app/player/HeadlessGame.h"
#include "app/player/Soak.h"
#include "app/tool/HeadlessRun.h"
#include "app/tool/ToolArgs.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameDataModel.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::tool {

namespace {

int Usage(std::ostream& err, const std::string& fault) {
    err << "unstack-tool soak: " << fault << '\n' << SoakCommand::kUsage << '\n';
    return 2;
}

// The run itself, on a prepared folder and with the game's log quieted.
int RunSoak(long events, std::uint64_t seed, bool fresh, const std::filesystem::path& dataDir,
            const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace

int SoakCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // 0 stands for "not given": the parser below accepts only values from 1, so the later test can
    // tell a missing --events.
    long events = 0;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    std::filesystem::path contentDir = UNSTACK_CONTENT_DIR;
    // Options are read left to right in pairs, and a repeated option takes its last value. Help is
    // tested before a value is demanded, so it also works after other options; directly after an
    // option name it is taken as that option's value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage << '\n';
            return 0;
        }
        if (i + 1 >= args.size()) return Usage(err, "option '" + std::string(arg) + "' needs a value");
        // Advances past the value, so the loop's own increment lands on the next option name.
        const std::string_view value = args[++i];
        if (arg == "--events") {
            const auto n = ToolArgs::ParseInt32(value);
            if (!n || *n < 1) return Usage(err, "--events must be a whole number from 1");
            events = *n;
        } else if (arg == "--seed") {
            const auto n = ToolArgs::ParseInt32(value);
            if (!n || *n < 1) return Usage(err, "--seed must be a whole number from 1");
            seed = static_cast<std::uint64_t>(*n);
        } else if (arg == "--data-dir") {
            dataDir = std::string(value);
        } else if (arg == "--content-dir") {
            contentDir = std::string(value);
        } else {
            return Usage(err, "unknown option '" + std::string(arg) + "'");
        }
    }
    if (events == 0) return Usage(err, "--events is required");
    // A seed replays its run only from a new player: a run that names no folder gets a new one.
    const bool fresh = dataDir.empty();
    // `fresh` has to be settled before this call, since an empty dataDir is given its new folder
    // here and could not be told from a named one afterwards.
    if (!PrepareDataFolder(dataDir, "soak", err)) return 1;
    std::error_code removed;
    {
        // The game's own lines are noise here; its errors still show.
        const ErrorsOnlyLog quiet(err);
        // Soak lives inside RunSoak and the quiet log inside this block, so both are gone before
        // the folder is removed.
        const int code = RunSoak(events, seed, fresh, dataDir, contentDir, out, err);
        // A folder the user named is kept whatever the result.
        if (code != 0 || !fresh) return code;
    }
    // With an error_code, a failed removal neither throws nor turns a passed run into a failure.
    std::filesystem::remove_all(dataDir, removed);
    return 0;
}

namespace {

// Returns 0 if every step passed, and 1 if the start failed or a rule broke. The totals are
// printed after a broken rule too, so a failing run still shows how far it got.
int RunSoak(long events, std::uint64_t seed, bool fresh, const std::filesystem::path& dataDir,
            const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err) {
    std::string error;
    auto soak = Soak::Start({dataDir, contentDir, seed}, error);
    if (!soak) {
        err << "unstack-tool soak: " << error << '\n';
        return 1;
    }
    const auto& ads = soak->AdSettings();
    // Shared by the header and the speed line. snprintf stops at its size, so a very long folder
    // path cuts the header short instead of overrunning the buffer.
    char line[512];
    std::snprintf(
        line, sizeof line,
        "Soak of %ld events, seed %llu, data in %s\n"
        "ad network: fill %.2f/%.2f, load failures %.2f, display failures %.2f, latency %.2f..%.2f s, "
        "length %.1f s, close after %.1f s, viewer %s",
        events, static_cast<unsigned long long>(seed), dataDir.string().c_str(), ads.interstitialFill,
        ads.rewardedFill, ads.loadFailureRate, ads.displayFailureRate,
        static_cast<double>(ads.minLoadLatency), static_cast<double>(ads.maxLoadLatency),
        static_cast<double>(ads.adLength), static_cast<double>(ads.closeAfter),
        platform::DescribeViewer(ads).c_str());
    out << line << '\n';

    // Taken after Soak::Start, so setup does not count towards the speed. A steady clock is not
    // moved by changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    int code = 0;
    for (long n = 0; n < events; ++n) {
        // An empty result means that the event broke no rule; the first fault ends the run, so
        // later events cannot bury its cause.
        if (auto fault = soak->Step()) {
            // The replay line gives the count reached, not the count asked for: a run of 5000 that
            // breaks with Events() at 312 prints --events 312. For a named folder the seed is not
            // enough, because the run also depended on the data already there.
            out << "broken rule: " << fault->rule << ": " << fault->detail << '\n'
                << "at event " << soak->Events() << " (" << soak->LastEvent() << ") of seed " << seed << '\n'
                << "replay: unstack-tool soak --events " << soak->Events() << " --seed " << seed
                << (fresh ? "" : "  (from a copy of the data folder as it was)") << '\n';
            code = 1;
            break;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string kinds;
    // The index doubles as the EventKind value, so EventsOfKind must keep the enum's order. Kinds
    // that did not occur are listed with 0.
    for (std::size_t k = 0; k < Soak::kEventKinds; ++k) {
        if (!kinds.empty()) kinds += ", ";
        kinds += std::to_string(soak->EventsOfKind()[k]) + " " + Soak::Name(static_cast<Soak::EventKind>(k));
    }
    // A reference into the running game, so the level, coins, hints and undos printed are those at
    // the moment the run stopped.
    auto& model = soak->Game().App().Project().Resolve<GameDataModel>();
    long adRequests = 0;
    long adAnswers = 0;
    // Without a counting mediation the pointer is null, and both ad totals are printed as 0.
    if (const CountingAdsMediation* books = soak->Ads()) {
        for (auto format :
             {CountingAdsMediation::Format::Interstitial, CountingAdsMediation::Format::Rewarded}) {
            adRequests += books->Of(format).requests;
            adAnswers += books->Of(format).answers;
        }
    }
    out << soak->Events() << " events: " << kinds << '\n'
        << "checked: " << soak->GridChecks() << " with cubes in play, " << soak->PopupChecks()
        << " with a popup open, " << adRequests << " ad requests and " << adAnswers << " answers\n"
        << soak->Wins() << " levels won; at level " << model.Level() << " with " << model.GetCoins()
        << " coins, " << model.Hints() << " hints, " << model.Undos() << " undos\n";
    if (code == 0) out << "every rule held\n";
    // The test on `wall` avoids dividing by zero when the clock shows no time passed. 5000 events
    // in 2 seconds print as 2500 events per second.
    std::snprintf(line, sizeof line, "speed: %.0f events per second (%.1f s)",
                  wall > 0.0 ? static_cast<double>(soak->Events()) / wall : 0.0, wall);
    out << line << '\n';
    return code;
}

}  // namespace

}  // namespace unstack::tool
