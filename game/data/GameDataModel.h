#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CallbackKey.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/di/IInitializable.h"
#include "engine/signals/SignalBus.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/IGameLevel.h"
#include "game/data/ChestAward.h"
#include "game/data/ChestSettings.h"
#include "game/data/GameMeta.h"
#include "game/data/HintType.h"
#include "game/data/LevelThemeSettings.h"

namespace unstack {

struct LevelCompleteSignal;

// What the game remembers about the player between runs: level, boosters, coins, the level-chest
// progress, games played, three flags, a won level not yet left and a chest prize not yet
// claimed. Every change is written to the store at once, so the store and the model agree after
// Initialize, but for one thing: while a won level's victory is up the store already holds the
// next level, and Level() still the won one until the player moves on (LevelCompleteSignal). Hint and undo
// changes are announced on the bus; coin changes raise ModelUpdated.
//
// Start-up: construct with the store and the engine's random source, then Construct (injection),
// then Initialize (reads the stored values).
//
// ModelUpdated: AddModelUpdated(owner, &Owner::Method) appends a handler and calls it once at
// once, so the subscriber shows the current balance; RemoveModelUpdated(owner, &Owner::Method)
// removes the handler added for that object and method (the latest one when added twice). For a
// free callable, AddModelUpdated(callback) returns a token for RemoveModelUpdated(token). Handlers
// run in the order they were added; one removed during a raise is not called afterwards, one added
// during a raise first hears the next raise. A handler whose owner has a lifetime (a component)
// is skipped once the owner is gone.
class GameDataModel : public engine::IInitializable {
public:
    GameDataModel(engine::KeyValueStore& store, engine::Random& random);
    GameDataModel(const GameDataModel&) = delete;
    GameDataModel& operator=(const GameDataModel&) = delete;

    void Construct(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus);
    // Reads level, hints, undos, gift progress, first-gift flag, games played, coins, rated flag
    // and first-chest flag, in that order; an absent key is stored with its default. Then settles
    // what an earlier run left: a won level it did not move on from starts at the next level, and
    // a chest prize it did not claim, or a level chest it did not open, is paid.
    void Initialize() override;

    // --- level progress ---
    void TurnNextLevel();
    void TurnPrevLevel();  // never below 1
    std::int32_t Level() const { return level; }
    void AddPlayedGame();
    std::int32_t GamesPlayed() const { return gamesPlayed; }
    void AddGiftProgress();  // 0..4, wrapping to 0 when the level chest opens
    std::int32_t GiftProgress() const { return giftProgress; }
    // Stores the win of the current level at once, with the marker that the player has not moved
    // on yet: a level-chest bar (and the chest, owed, when it is the last), and the next level.
    // Level() stays the won level until LevelCompleteSignal. True when the level chest is complete.
    bool StoreWin();
    bool WinPending() const { return winPending; }

    // --- chest prizes ---
    // The prize of `chest`, opening now: the first award the very first time any chest opens, else
    // one of its list at random. It is the player's from now on: stored as owed until paid. A
    // level chest opened is no longer owed itself.
    ChestAward OpenChest(const ChestSettings& chest);
    // Pays the owed prize `multiplier` times and clears it; nothing when none is owed.
    void PayOwedPrize(std::int32_t multiplier);

    // --- boosters ---
    std::int32_t Hints() const { return hints; }
    void UseHint();  // at 0 does nothing and fires nothing
    void SetHints(std::int32_t count);
    void AddHints(std::int32_t count);
    std::int32_t Undos() const { return undos; }
    void UseUndo();  // at 0 does nothing and fires nothing
    void AddUndos(std::int32_t count);

    // --- coins ---
    std::int32_t GetCoins() const { return coins; }
    void AddCoins(std::int32_t value);
    // False, changing nothing and raising nothing, when the balance is short.
    bool UseCoins(std::int32_t value);

    template <class T>
    void AddModelUpdated(T* owner, void (T::*method)()) {
        AddHandler(
            KeyOf(owner, method), [owner, method] { (owner->*method)(); }, OwnerLife(owner));
    }
    template <class T>
    bool RemoveModelUpdated(T* owner, void (T::*method)()) {
        return RemoveHandler(KeyOf(owner, method));
    }
    engine::SubscriptionToken AddModelUpdated(std::function<void()> handler);
    bool RemoveModelUpdated(engine::SubscriptionToken token);

    // --- flags ---
    void DoRate();
    bool GetRated() const { return rated; }
    bool GetChestGathered() const { return ChestGathered; }
    void SetChestGathered(bool value);
    // HINT the first time ever; afterwards HINT or UNDO at even odds.
    HintType GetGiftPrize();

    // --- level selection ---
    // A level past the authored list. An authored level whose shape failed to load plays the pool
    // draw, but it is still an authored level of the list, and analytics are told so.
    bool IsRandomLevel() const;
    // The authored entry for n, shared; otherwise a new RandomLevel for index n - 1 on every call,
    // since the grid builder grows the shape of the level it gets. n below 1 is taken as 1.
    std::shared_ptr<const IGameLevel> GetLevel(std::int32_t n) const;
    std::shared_ptr<const IGameLevel> GetCurrentLevelData() const { return GetLevel(level); }
    std::shared_ptr<const IGameLevel> GetNextLevelData() const;
    // The current level's theme, the same for a level number on every run; null without themes.
    std::shared_ptr<const LevelThemeSettings> GetLevelTheme() const;
    // Which of `themeCount` themes (at least one) level number `level` gets.
    static std::size_t LevelThemeIndex(std::int32_t level, std::size_t themeCount);

    const engine::LifeToken& Life() const { return life_; }

private:
    using HandlerKey = engine::CallbackKey;
    struct Handler {
        HandlerKey key;
        std::function<void()> call;
        std::weak_ptr<void> ownerLife;
        bool watchesOwner = false;
        bool alive = true;
    };

    template <class T, class M>
    static HandlerKey KeyOf(T* owner, M method) {
        return engine::CallbackKey::Of(owner, method);
    }
    template <class T>
    static std::weak_ptr<void> OwnerLife(T* owner) {
        return engine::OwnerLifetime(owner);
    }

    void OnLevelComplete();
    void SettleLeftWin();
    void PayLeftPrizes();
    std::shared_ptr<const IGameLevel> GetRandomLevel(std::int32_t index) const;

    void AddHandler(const HandlerKey& key, std::function<void()> call, std::weak_ptr<void> ownerLife);
    bool RemoveHandler(const HandlerKey& key);
    void RaiseModelUpdated();
    void SetLevel(std::int32_t value);
    void StoreHints();
    void StoreUndos();

    engine::KeyValueStore& store_;
    engine::Random& random_;

    const unstack::GameMeta* GameMeta = nullptr;
    engine::SignalBus* SignalBus = nullptr;
    std::int32_t level = 0;
    std::int32_t gamesPlayed = 0;
    std::int32_t hints = 0;
    std::int32_t undos = 0;
    std::int32_t giftProgress = 0;
    bool hintCollected = false;
    bool rated = false;
    std::int32_t coins = 0;
    bool ChestGathered = false;
    bool winPending = false;
    std::vector<std::shared_ptr<Handler>> ModelUpdated;

    std::uint64_t nextToken_ = 0;
    engine::LifeToken life_;
};

}  // namespace unstack
