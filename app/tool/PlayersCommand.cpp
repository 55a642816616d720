#include "app/tool/PlayersCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/HeadlessPlayer.h"
#include "app/tool/HeadlessRun.h"
#include "app/tool/PlayedLevels.h"
#include "app/tool/ToolArgs.h"
#include "app/tool/ToolProgress.h"
#include "engine/store/KeyValueStore.h"
#include "game/ads/AdsService.h"
#include "game/data/GamePrefs.h"
#include "game/data/Utils.h"
#include "game/tutorial/FaceTip.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::tool {

namespace {

int Usage(std::ostream& err, const std::string& fault) {
    err << "unstack-tool players: " << fault << '\n' << PlayersCommand::kUsage << '\n';
    return 2;
}

// "A-B" with 1 <= A <= B, or one number A.
bool ParseRange(std::string_view text, std::int32_t& first, std::int32_t& last) {
    const auto dash = text.find('-');
    const auto a = ToolArgs::ParseInt32(text.substr(0, dash));
    const auto b = dash == std::string_view::npos ? a : ToolArgs::ParseInt32(text.substr(dash + 1));
    if (!a || !b || *a < 1 || *b < *a) return false;
    first = *a;
    last = *b;
    return true;
}

struct Skill {
    const char* name;
    HeadlessPlayer::Style style;
};
constexpr std::array<Skill, 2> kSkills{Skill{"careful", HeadlessPlayer::Style::Careful},
                                       Skill{"hasty", HeadlessPlayer::Style::Hasty}};

// One skill's runs of one level, as means over the runs.
struct Fared {
    int runs = 0;
    double timeShare = 0.0;  // game time to the end over the level's Seconds
    double gameSeconds = 0.0;  // game time from the level's start to its end
    double blockedTaps = 0.0;
    double turns = 0.0;
    double hints = 0.0;
    double timeOutChance = 0.0;
    double stuckChance = 0.0;  // runs that ended neither won nor out of time
};

struct Row {
    std::int32_t number = 0;
    bool pool = false;
    std::int32_t entry = 0;  // a pool entry's place in the pool, from 1
    int cubes = 0;
    std::int32_t seconds = 0;
    bool timed = false;
    std::array<Fared, kSkills.size()> fared{};
    double difficulty = 0.0;
};

// How hard a level is, from 0 (every player clears it at once) to 1, made per skill and then
// averaged over the skills with equal weight:
//   0.35 x the share of the level's Seconds used (capped at 1)
// + 0.35 x the chance of running out of time (a run that got stuck counts as one that ran out)
// + 0.15 x the hints used, a third of the figure per hint (capped at 1)
// + 0.15 x the wasted moves per cube (turns and blocked taps over the cubes, capped at 1).
// Time weighs most because it is what a player feels; the hints and wasted moves tell apart the
// levels that every player clears in time.
double Difficulty(const Row& row) {
    double sum = 0.0;
    for (const Fared& f : row.fared) {
        const double wasted = row.cubes > 0 ? (f.turns + f.blockedTaps) / row.cubes : 0.0;
        sum += 0.35 * std::min(f.timeShare, 1.0) + 0.35 * std::min(f.timeOutChance + f.stuckChance, 1.0) +
               0.15 * std::min(f.hints / 3.0, 1.0) + 0.15 * std::min(wasted, 1.0);
    }
    return sum / static_cast<double>(row.fared.size());
}

// One new player's run of level `number` in the given style; false when the game cannot start.
bool PlayOnce(const std::filesystem::path& contentDir, const platform::AdsSimulatorSettings& ads,
              std::int32_t number, HeadlessPlayer::Style style, std::uint64_t seed,
              HeadlessPlayer::LevelReport& report, std::ostream& err) {
    std::filesystem::path dataDir;
    if (!PrepareDataFolder(dataDir, "players", err)) return false;
    HeadlessGame::Options options{dataDir, contentDir, seed, ads};
    options.storeOpened = [number](engine::KeyValueStore& store) {
        // A player who reached this level: consent given and the end faces already told.
        Utils::SetPrefsIntValue(store, GamePrefs::LEVEL, number);
        Utils::SetPrefsBoolValue(store, AdsService::HAS_CONSENT_KEY, true);
        if (number > 3) {
            Utils::SetPrefsIntValue(store, FaceTip::DOT_TIP_SHOWN_KEY, 1);
            Utils::SetPrefsIntValue(store, FaceTip::RING_TIP_SHOWN_KEY, 1);
        }
    };
    bool played = false;
    {
        std::string error;
        auto game = HeadlessGame::Start(options, error);
        if (!game) {
            err << "unstack-tool players: " << error << '\n';
        } else {
            HeadlessPlayer player(game->Engine(), game->App(), nullptr);
            player.SetStyle(style, seed);
            player.stopWhenTimeIsUp = true;
            player.onLevel = [&report](const HeadlessPlayer::LevelReport& r) { report = r; };
            played = player.PassLoading();
            if (played) player.Play(1);
            if (!played) err << "unstack-tool players: the game never opened level " << number << '\n';
        }
    }
    std::error_code removed;
    std::filesystem::remove_all(dataDir, removed);
    return played;
}

nlohmann::ordered_json Json(const std::vector<Row>& rows) {
    auto levels = nlohmann::ordered_json::array();
    for (const Row& row : rows) {
        nlohmann::ordered_json players = nlohmann::ordered_json::object();
        for (std::size_t s = 0; s < kSkills.size(); ++s) {
            const Fared& f = row.fared[s];
            players[kSkills[s].name] = {
                {"runs", f.runs},   {"timeShare", f.timeShare}, {"blockedTaps", f.blockedTaps},
                {"turns", f.turns}, {"hints", f.hints},         {"timeOutChance", f.timeOutChance},
                {"stuckChance", f.stuckChance}, {"gameSeconds", f.gameSeconds}};
        }
        nlohmann::ordered_json level = {{"number", row.number}, {"pool", row.pool}};
        if (row.pool) level["entry"] = row.entry;
        level["cubes"] = row.cubes;
        level["seconds"] = row.seconds;
        level["timed"] = row.timed;
        level["players"] = players;
        level["difficulty"] = row.difficulty;
        levels.push_back(level);
    }
    return {{"levels", levels}};
}

void Table(const std::vector<Row>& rows, std::ostream& out) {
    out << "level  pool  cubes  secs  timed  player   time   blocked  turns  hints  time out  difficulty\n";
    for (const Row& row : rows) {
        for (std::size_t s = 0; s < kSkills.size(); ++s) {
            const Fared& f = row.fared[s];
            char line[200];
            if (s == 0) {
                std::snprintf(line, sizeof line, "%5d  %-4s  %5d  %4d  %-5s  ", row.number,
                              row.pool ? "yes" : "", row.cubes, row.seconds, row.timed ? "yes" : "");
            } else {
                std::snprintf(line, sizeof line, "%33s", "");
            }
            out << line;
            std::snprintf(line, sizeof line, "%-7s  %4.0f%%  %7.1f  %5.1f  %5.1f  %7.0f%%", kSkills[s].name,
                          100.0 * f.timeShare, f.blockedTaps, f.turns, f.hints, 100.0 * f.timeOutChance);
            out << line;
            if (s == 0) {
                std::snprintf(line, sizeof line, "  %10.2f", row.difficulty);
                out << line;
            }
            out << '\n';
        }
    }
}

}  // namespace

int PlayersCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (ToolArgs::AsksForHelp(args)) {
        out << kUsage << '\n';
        return 0;
    }
    static constexpr std::array<std::string_view, 4> kKnown{"levels", "pool", "seeds", "content-dir"};
    static constexpr std::array<std::string_view, 1> kSwitches{"json"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown, kSwitches)) return Usage(err, flags.Error());
    const bool json = flags.Has("json");

    // Without --levels the first ten are played, unless only pool entries are asked for.
    std::int32_t first = 1, last = flags.Get("pool") ? 0 : 10;
    if (const auto levels = flags.Get("levels")) {
        if (!ParseRange(*levels, first, last))
            return Usage(err, "--levels must be A-B with 1 <= A <= B, or one level");
    }
    // --pool N plays the pool's first N entries, --pool A-B its entries A to B (from 1).
    std::int32_t poolFirst = 1, poolLast = 0, seeds = 3;
    if (const auto n = flags.Get("pool")) {
        const auto count = ToolArgs::ParseInt32(*n);
        if (count && *count >= 0) {
            poolLast = *count;
        } else if (!ParseRange(*n, poolFirst, poolLast)) {
            return Usage(err, "--pool must be a whole number from 0, or A-B with 1 <= A <= B");
        }
    }
    if (const auto n = flags.Get("seeds")) {
        const auto v = ToolArgs::ParseInt32(*n);
        if (!v || *v < 1 || *v > 1000) return Usage(err, "--seeds must be a whole number from 1 to 1000");
        seeds = *v;
    }
    const std::filesystem::path contentDir =
        flags.Get("content-dir") ? std::filesystem::path(std::string(*flags.Get("content-dir")))
                                 : std::filesystem::path(UNSTACK_CONTENT_DIR);

    const platform::DirectoryContentSource content(contentDir);
    bool faults = false;
    const auto meta = LoadPack(content, contentDir.string(), "unstack-tool players", err, faults);
    if (meta == nullptr) return 1;
    if (static_cast<std::size_t>(last) > meta->GameLevels.size())
        return Usage(
            err, "--levels goes past the " + std::to_string(meta->GameLevels.size()) + " authored levels");
    if (static_cast<std::size_t>(poolLast) > meta->InfinityLevelSettings.GameLevels.size())
        return Usage(err, "--pool goes past the pool's " +
                              std::to_string(meta->InfinityLevelSettings.GameLevels.size()) + " entries");
    std::vector<std::string> warnings;
    const platform::AdsSimulatorSettings ads = platform::AdsSimulatorSettings::Read(content, warnings);
    for (const auto& warning : warnings) err << "warning: " << warning << '\n';

    PlayedLevels played(content, *meta);
    std::vector<Row> rows;
    for (std::int32_t n = first; n <= last; ++n) {
        const PlayedLevel level = played.Level(n);
        rows.push_back({n, false, 0, static_cast<int>(level.cells.size()), level.seconds});
    }
    for (std::int32_t i = poolFirst - 1; i < poolLast; ++i) {
        // A pool entry is played at the level number that draws it past the list.
        const PlayedLevel level = played.PoolEntry(static_cast<std::size_t>(i));
        rows.push_back({level.number, true, i + 1, static_cast<int>(level.cells.size()), level.seconds});
    }
    for (Row& row : rows) {
        row.timed = meta->TimedLevels && row.number >= meta->FirstTimedLevel && row.number != 1 &&
                    row.number != 5 && row.seconds > 0;
    }

    // The game's own lines are noise here; what goes wrong still shows.
    const ErrorsOnlyLog quiet(err);
    ToolProgress progress(err);
    const std::size_t total = rows.size() * kSkills.size() * static_cast<std::size_t>(seeds);
    std::size_t done = 0;
    for (Row& row : rows) {
        for (std::size_t s = 0; s < kSkills.size(); ++s) {
            Fared& f = row.fared[s];
            for (std::int32_t seed = 1; seed <= seeds; ++seed) {
                progress.Step(++done, total,
                              "level " + std::to_string(row.number) + ", " + kSkills[s].name +
                                  " player, seed " + std::to_string(seed));
                HeadlessPlayer::LevelReport report;
                if (!PlayOnce(contentDir, ads, row.number, kSkills[s].style, static_cast<std::uint64_t>(seed),
                              report, err)) {
                    progress.Clear();
                    return 1;
                }
                if (report.cubes > 0) row.cubes = report.cubes;  // as the game built it
                ++f.runs;
                // Untimed levels are measured against their Seconds all the same.
                const double yardstick = row.seconds > 0 ? row.seconds : 60.0;
                f.timeShare += report.gameSeconds / yardstick;
                f.gameSeconds += report.gameSeconds;
                f.blockedTaps += report.blockedTaps;
                f.turns += report.turns;
                f.hints += report.hintsUsed;
                f.timeOutChance += report.timedOut ? 1.0 : 0.0;
                f.stuckChance += !report.won && !report.timedOut ? 1.0 : 0.0;
            }
            const double runs = f.runs;
            for (double* mean :
                 {&f.timeShare, &f.gameSeconds, &f.blockedTaps, &f.turns, &f.hints, &f.timeOutChance, &f.stuckChance})
                *mean /= runs;
        }
        row.difficulty = Difficulty(row);
    }
    progress.Clear();

    if (json) {
        out << Json(rows).dump() << '\n';
    } else {
        Table(rows, out);
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace unstack::tool
