#include "app/tool/EconomyCommand.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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
#include "engine/di/DiContainer.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameDataModel.h"
#include "game/data/GamePrefs.h"
#include "game/data/StarsChestModel.h"
#include "game/signals/StatisticsSignals.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::tool {

namespace {

int Usage(std::ostream& err, const std::string& fault) {
    err << "unstack-tool economy: " << fault << '\n' << EconomyCommand::kUsage << '\n';
    return 2;
}

// A level lost for time is played again, up to this many tries in all, as a player retries a level.
constexpr int kTries = 3;

struct Kind {
    const char* name;
    HeadlessPlayer::Videos videos;
};
constexpr std::array<Kind, 2> kKinds{Kind{"never", HeadlessPlayer::Videos::Never},
                                     Kind{"every", HeadlessPlayer::Videos::Every}};

// Stands in front of the player's store and keeps the economy's books from what the game writes
// there: coins earned and spent, and stars poured into the stars chest. Every grant and every
// purchase goes through the store, whichever popup or command made it. A key's first write is its
// default being set, not a change; a stars value below the last is the chest starting over.
class EconomyBooks final : public engine::KeyValueStore {
public:
    explicit EconomyBooks(engine::KeyValueStore& store) : store_(store) {}

    std::int64_t coinsEarned = 0;
    std::int64_t coinsSpent = 0;
    std::int64_t stars = 0;

    bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override {
        return store_.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        Note(key, value);
        store_.SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override { store_.DeleteKey(key); }
    void DeleteAll() override { store_.DeleteAll(); }
    bool TrySetInt(std::string_view key, std::int32_t value) override {
        const std::optional<std::int32_t> before = Before(key);
        if (!store_.TrySetInt(key, value)) return false;
        Count(key, before, value);
        return true;
    }
    bool TryDeleteKey(std::string_view key) override { return store_.TryDeleteKey(key); }
    bool TryDeleteAll() override { return store_.TryDeleteAll(); }
    std::string RefusalReason() const override { return store_.RefusalReason(); }
    void KeepCopy() override { store_.KeepCopy(); }

private:
    std::optional<std::int32_t> Before(std::string_view key) const {
        if (key != GamePrefs::COINS && key != StarsChestModel::STARS_CHEST_VALUE) return std::nullopt;
        if (!store_.HasKey(key)) return std::nullopt;
        return store_.GetInt(key, 0);
    }
    void Note(std::string_view key, std::int32_t value) { Count(key, Before(key), value); }
    void Count(std::string_view key, std::optional<std::int32_t> before, std::int32_t value) {
        if (!before) return;
        const std::int64_t change = static_cast<std::int64_t>(value) - *before;
        if (key == GamePrefs::COINS) {
            if (change > 0) coinsEarned += change;
            if (change < 0) coinsSpent -= change;
        } else if (change > 0) {
            stars += change;
        }
    }

    engine::KeyValueStore& store_;
};

// One level as one kind of player left it: what it holds once the level is over, and what the
// level brought (tries, stars, coins). The counts "so far" run from the player's first level.
struct LevelRow {
    std::int32_t level = 0;
    bool won = false;
    int tries = 0;
    bool stuck = false;  // needed a hint or more time it could not have
    std::string lacked;  // "hint" or "time" when stuck
    std::string stop;    // why the last try ended, when the level was not won
    std::int32_t coins = 0;
    std::int32_t hints = 0;
    std::int32_t undos = 0;
    int hintsUsed = 0;
    std::int64_t starsEarned = 0;  // poured into the stars chest in this level, the multiplier's included
    std::int64_t starsTotal = 0;
    int chests = 0;         // opened so far
    int videos = 0;         // rewarded videos watched to their reward so far
    int interstitials = 0;  // so far
    std::int64_t coinsEarned = 0;
    std::int64_t coinsSpent = 0;
};

struct PlayerRun {
    std::optional<std::int32_t> stoppedAt;
    std::string stopReason;
    std::vector<LevelRow> levels;
    std::map<std::string, int> videosByPlacement;
};

// Plays one kind of player from level 1 to `levels` on a new store; false when the game cannot be
// had (the fault is on `err`).
bool PlayKind(const Kind& kind, const std::filesystem::path& contentDir,
              const platform::AdsSimulatorSettings& ads, std::uint64_t seed, std::int32_t levels,
              ToolProgress& progress, std::size_t& done, std::size_t total, PlayerRun& run,
              std::ostream& err) {
    std::filesystem::path dataDir;
    if (!PrepareDataFolder(dataDir, "economy", err)) return false;
    EconomyBooks* books = nullptr;
    HeadlessGame::Options options{dataDir, contentDir, seed, ads};
    options.wrapStore = [&books](engine::KeyValueStore& store) {
        auto made = std::make_unique<EconomyBooks>(store);
        books = made.get();
        return std::unique_ptr<engine::KeyValueStore>(std::move(made));
    };
    bool played = false;
    {
        std::string error;
        auto game = HeadlessGame::Start(options, error);
        if (!game) {
            err << "unstack-tool economy: " << error << '\n';
        } else {
            int videos = 0, interstitials = 0;
            engine::SignalBus& bus = game->App().Project().Bus();
            bus.Subscribe<StatisticsRewardedAdsWatched>(
                std::function<void(const StatisticsRewardedAdsWatched&)>(
                    [&](const StatisticsRewardedAdsWatched& s) {
                        if (s.result != AdsResult::watched && s.result != AdsResult::clicked) return;
                        ++videos;
                        ++run.videosByPlacement[std::string(ToString(s.placement))];
                    }));
            bus.Subscribe<StatisticsInterstitialAdsWatched>(
                std::function<void(const StatisticsInterstitialAdsWatched&)>(
                    [&interstitials](const StatisticsInterstitialAdsWatched&) { ++interstitials; }));

            HeadlessPlayer player(game->Engine(), game->App(), nullptr);
            player.SetStyle(HeadlessPlayer::Style::Careful, seed);
            player.videos = kind.videos;
            HeadlessPlayer::LevelReport report;
            player.onLevel = [&report](const HeadlessPlayer::LevelReport& r) { report = r; };
            // A new player: the consent popup asks first, and the player agrees.
            played = player.PassLoading();
            if (!played) err << "unstack-tool economy: the game never opened its first level\n";
            auto& model = game->App().Project().Resolve<GameDataModel>();
            int chests = 0;
            for (std::int32_t n = 1; played && n <= levels; ++n) {
                progress.Step(++done, total, std::string(kind.name) + " player, level " + std::to_string(n));
                LevelRow row;
                row.level = model.Level();
                const std::int64_t earnedBefore = books->coinsEarned, spentBefore = books->coinsSpent;
                const std::int64_t starsBefore = books->stars;
                // A level lost for time comes back as it was set up; one that needs a hint the
                // player cannot have would need it again (a restart sets up the same arrows).
                while (row.tries < kTries && !row.won) {
                    ++row.tries;
                    row.won = player.PlayAttempt();
                    row.hintsUsed += report.hintsUsed;
                    chests += report.chests;
                    if (report.lacked == "hint") break;
                }
                if (!row.won) {
                    row.stop = report.stop;
                    row.lacked = report.lacked;
                    row.stuck = !report.lacked.empty();
                }
                row.coins = model.GetCoins();
                row.hints = model.Hints();
                row.undos = model.Undos();
                row.starsEarned = books->stars - starsBefore;
                row.starsTotal = books->stars;
                row.chests = chests;
                row.videos = videos;
                row.interstitials = interstitials;
                row.coinsEarned = books->coinsEarned - earnedBefore;
                row.coinsSpent = books->coinsSpent - spentBefore;
                run.levels.push_back(row);
                if (!row.won) {
                    // The game has no way past a level that is not won: the player stops here.
                    run.stoppedAt = row.level;
                    run.stopReason = row.stop;
                    done += static_cast<std::size_t>(levels - n);
                    break;
                }
            }
        }
    }
    std::error_code removed;
    std::filesystem::remove_all(dataDir, removed);
    return played;
}

nlohmann::ordered_json Json(const std::vector<std::pair<const Kind*, PlayerRun>>& runs) {
    nlohmann::ordered_json players = nlohmann::ordered_json::object();
    for (const auto& [kind, run] : runs) {
        auto levels = nlohmann::ordered_json::array();
        for (const LevelRow& row : run.levels) {
            levels.push_back({{"level", row.level},
                              {"won", row.won},
                              {"tries", row.tries},
                              {"stuck", row.stuck},
                              {"lacked", row.lacked.empty() ? nlohmann::ordered_json()
                                                            : nlohmann::ordered_json(row.lacked)},
                              {"coins", row.coins},
                              {"hints", row.hints},
                              {"undos", row.undos},
                              {"hintsUsed", row.hintsUsed},
                              {"starsEarned", row.starsEarned},
                              {"starsTotal", row.starsTotal},
                              {"chests", row.chests},
                              {"videos", row.videos},
                              {"interstitials", row.interstitials},
                              {"coinsEarned", row.coinsEarned},
                              {"coinsSpent", row.coinsSpent}});
        }
        nlohmann::ordered_json byPlacement = nlohmann::ordered_json::object();
        for (const auto& [placement, count] : run.videosByPlacement) byPlacement[placement] = count;
        players[kind->name] = {
            {"stoppedAt", run.stoppedAt ? nlohmann::ordered_json(*run.stoppedAt) : nlohmann::ordered_json()},
            {"stopReason", run.stoppedAt ? nlohmann::ordered_json(run.stopReason) : nlohmann::ordered_json()},
            {"videosByPlacement", byPlacement},
            {"levels", levels}};
    }
    return {{"players", players}};
}

void Table(const std::vector<std::pair<const Kind*, PlayerRun>>& runs, std::ostream& out) {
    for (const auto& [kind, run] : runs) {
        out << kind->name << " player: ";
        if (run.stoppedAt) {
            out << "stops at level " << *run.stoppedAt << " (" << run.stopReason << ")\n";
        } else {
            out << "played every level\n";
        }
        out << "level  won  tries  coins  hints  undos  stars  +stars  chests  videos  coins+  coins-  "
               "stuck\n";
        for (const LevelRow& row : run.levels) {
            char line[200];
            std::snprintf(line, sizeof line,
                          "%5d  %-3s  %5d  %5d  %5d  %5d  %5lld  %6lld  %6d  %6d  %6lld  %6lld  %s\n",
                          row.level, row.won ? "yes" : "no", row.tries, row.coins, row.hints, row.undos,
                          static_cast<long long>(row.starsTotal), static_cast<long long>(row.starsEarned),
                          row.chests, row.videos, static_cast<long long>(row.coinsEarned),
                          static_cast<long long>(row.coinsSpent), row.stuck ? row.lacked.c_str() : "");
            out << line;
        }
        out << '\n';
    }
}

}  // namespace

int EconomyCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (ToolArgs::AsksForHelp(args)) {
        out << kUsage << '\n';
        return 0;
    }
    static constexpr std::array<std::string_view, 4> kKnown{"levels", "player", "seed", "content-dir"};
    static constexpr std::array<std::string_view, 1> kSwitches{"json"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown, kSwitches)) return Usage(err, flags.Error());
    const bool json = flags.Has("json");

    std::int32_t levels = 150;
    if (const auto n = flags.Get("levels")) {
        const auto v = ToolArgs::ParseInt32(*n);
        if (!v || *v < 1 || *v > 10000) return Usage(err, "--levels must be a whole number from 1 to 10000");
        levels = *v;
    }
    std::vector<const Kind*> kinds;
    const std::string_view which = flags.Get("player").value_or("both");
    for (const Kind& kind : kKinds) {
        if (which == "both" || which == kind.name) kinds.push_back(&kind);
    }
    if (kinds.empty()) return Usage(err, "--player must be never, every or both");
    std::uint64_t seed = 1;
    if (const auto s = flags.Get("seed")) {
        const auto v = ToolArgs::ParseInt32(*s);
        if (!v || *v < 1) return Usage(err, "--seed must be a whole number from 1");
        seed = static_cast<std::uint64_t>(*v);
    }
    const std::filesystem::path contentDir =
        flags.Get("content-dir") ? std::filesystem::path(std::string(*flags.Get("content-dir")))
                                 : std::filesystem::path(UNSTACK_CONTENT_DIR);

    const platform::DirectoryContentSource content(contentDir);
    bool faults = false;
    if (LoadPack(content, contentDir.string(), "unstack-tool economy", err, faults) == nullptr) return 1;
    std::vector<std::string> warnings;
    platform::AdsSimulatorSettings ads = platform::AdsSimulatorSettings::Read(content, warnings);
    for (const auto& warning : warnings) err << "warning: " << warning << '\n';
    // The network fills and fails as the content says; the person in front of a shown ad watches
    // it to its end, so a video the player chose to watch always pays.
    ads.simulatedViewer = true;
    ads.viewer = platform::AdViewerOdds::Always(platform::AdViewerAction::Watch);

    // The game's own lines are noise here; what goes wrong still shows.
    const ErrorsOnlyLog quiet(err);
    ToolProgress progress(err);
    const std::size_t total = kinds.size() * static_cast<std::size_t>(levels);
    std::size_t done = 0;
    std::vector<std::pair<const Kind*, PlayerRun>> runs;
    for (const Kind* kind : kinds) {
        PlayerRun run;
        if (!PlayKind(*kind, contentDir, ads, seed, levels, progress, done, total, run, err)) {
            progress.Clear();
            return 1;
        }
        runs.emplace_back(kind, std::move(run));
    }
    progress.Clear();

    if (json) {
        out << Json(runs).dump() << '\n';
    } else {
        Table(runs, out);
    }
    out.flush();
    return out ? 0 : 1;
}

}  // namespace unstack::tool
