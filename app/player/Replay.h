#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/player/ReplayScript.h"
#include "engine/time/ManualWallClock.h"
#include "platform/ads/AdsSimulatorSettings.h"

namespace unstack::engine {
class Engine;
}

namespace unstack::platform {
class SimulatedAdsMediation;
class SqliteStore;
}  // namespace unstack::platform

namespace unstack {

class GameApplication;
class HeadlessGame;
class HeadlessPlayer;

// Plays a replay script against the whole headless game: the player's SQLite store in a data
// folder, the content, the simulated ad network and a calendar that goes on with the frames, all
// at 60 frames a second. Steps run in order; the first one that cannot be done, or an `expect`
// that does not hold, ends the run with one JSON line saying so. A `kill` drops the game as a
// dying process would and the next `start` reads everything again from the folder.
class Replay {
public:
    struct Options {
        std::filesystem::path dataDir;  // already made
        std::filesystem::path contentDir;
        // The engine's random source and the ad network's draws, the same at every start.
        std::uint64_t seed = 1;
        // How much play a `wait until` waits for its condition before it gives up.
        int untilSeconds = 10 * 60;
    };

    // `out` takes what `show` prints and the line of a failed step.
    Replay(Options options, std::ostream& out);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // 0 when every step was done and every expectation held, 1 at the first that was not.
    int Run(const ReplayScript& script);

    // The state `show` prints; null outside a running game. `withStore` leaves out the store's
    // listing when false (a `wait until` on another field looks every frame).
    nlohmann::ordered_json State(bool withStore = true);
    // The same of any running game, with `store` listed when given (a recorder's test compares
    // the game it drove with its replay).
    static nlohmann::ordered_json StateOf(engine::Engine& engine, GameApplication& app,
                                          const platform::SqliteStore* store);
    HeadlessGame* Game() { return game_.get(); }

private:
    class CutStore;

    // Empty when the step was done; else why not.
    std::optional<std::string> Do(const ReplayStep& step);
    std::optional<std::string> Start();
    std::optional<std::string> JumpTo(int level);
    std::optional<std::string> WaitUntil(const ReplayCondition& condition);
    std::optional<std::string> Tap(const ReplayStep& step);
    std::optional<std::string> Press(const std::string& name);
    void SetAds(const ReplayStep& step);
    void Quit();
    void Kill();
    // One frame at 60 a second: the calendar and the game go on together.
    void Frame();
    // Waits until the level's cubes stand (a level's set-up may come a few frames late).
    void WaitForLevel();

    // Whether the condition holds on `state`; `saw` gets the field's value and, for a marked
    // value, what it was compared with.
    bool Holds(const ReplayCondition& condition, const nlohmann::ordered_json& state,
               nlohmann::ordered_json& saw, std::string& fault) const;
    static nlohmann::ordered_json Field(const nlohmann::ordered_json& state, const std::string& field);

    Options options_;
    std::ostream& out_;
    platform::AdsSimulatorSettings ads_;
    engine::ManualWallClock wallClock_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<HeadlessPlayer> player_;
    CutStore* cut_ = nullptr;                             // owned by the game's assembly
    platform::SqliteStore* sqlite_ = nullptr;             // owned by the game's assembly
    platform::SimulatedAdsMediation* network_ = nullptr;  // owned by the game's project scope
    std::map<std::string, nlohmann::ordered_json, std::less<>> marks_;
};

}  // namespace unstack
