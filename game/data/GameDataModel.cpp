#include "game/data/GameDataModel.h"

#include <algorithm>
#include <limits>

#include "game/core/RandomLevel.h"
#include "game/core/SeededRandom.h"
#include "game/data/GamePrefs.h"
#include "game/data/Utils.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/DataModelSignals.h"

namespace unstack {
namespace {

constexpr std::int32_t kGiftSteps = 5;  // the level chest opens at every fifth won level

// Adds without overflow: the counters take any value the callers pass, and a stored value may be
// anything, so the sum is kept within 32 bits rather than wrapped.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    // Summed in 64 bits first: 2147483647 + 1 gives 2147483648, which is then clamped back to
    // 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Stands in for the configuration before injection, so no call can reach a null record.
const GameMeta& NoConfiguration() {
    static const GameMeta empty;
    return empty;
}

}  // namespace

GameDataModel::GameDataModel(engine::KeyValueStore& store, engine::Random& random)
    : store_(store), random_(random) {}

// Both objects are kept by address, so they must outlive their use here. Run this before
// Initialize, which takes the starting hints, undos and coins from the configuration.
void GameDataModel::Construct(const unstack::GameMeta& gameMeta, engine::SignalBus& signalBus) {
    GameMeta = &gameMeta;
    SignalBus = &signalBus;
    SignalBus->Subscribe<LevelCompleteSignal>(this, &GameDataModel::OnLevelComplete);
}

void GameDataModel::Initialize() {
    const unstack::GameMeta& meta = GameMeta != nullptr ? *GameMeta : NoConfiguration();
    level = Utils::GetPrefsIntValue(store_, GamePrefs::LEVEL, 1);
    // Level numbers start at 1; a damaged store must not make the level selection index below it.
    if (level < 1) SetLevel(1);
    hints = Utils::GetPrefsIntValue(store_, GamePrefs::HINTS, meta.StartHintsValue);
    undos = Utils::GetPrefsIntValue(store_, GamePrefs::UNDOS, meta.StartShuffleValue);
    giftProgress = Utils::GetPrefsIntValue(store_, GamePrefs::GIFT_PROGRESS, 0);
    if (giftProgress < 0 || giftProgress >= kGiftSteps) {
        giftProgress = ((giftProgress % kGiftSteps) + kGiftSteps) % kGiftSteps;
        Utils::SetPrefsIntValue(store_, GamePrefs::GIFT_PROGRESS, giftProgress);
    }
    hintCollected = Utils::GetPrefsBoolValue(store_, GamePrefs::HINT_COLLECTED, false);
    gamesPlayed = Utils::GetPrefsIntValue(store_, GamePrefs::GAMES_PLAYED, 0);
    coins = Utils::GetPrefsIntValue(store_, GamePrefs::COINS, meta.StartCoins);
    rated = Utils::GetPrefsBoolValue(store_, GamePrefs::RATED, false);
    ChestGathered = Utils::GetPrefsBoolValue(store_, GamePrefs::CHEST_GATHERED, false);
    SettleLeftWin();
    PayLeftPrizes();
}

// The win was stored when it came; only the marker is left, unless the run ended between its
// writes with the level not moved yet.
void GameDataModel::SettleLeftWin() {
    const std::int32_t won = store_.GetInt(GamePrefs::WON_LEVEL, 0);
    if (won == 0) return;
    if (won == level) SetLevel(SaturatingAdd(level, 1));
    Utils::SetPrefsIntValue(store_, GamePrefs::WON_LEVEL, 0);
}

// A prize shown and not claimed is paid as it is (a doubling not watched to its end is not). A
// level chest never opened opens now, unseen. An owed prize comes from the chest opened last, so
// it stands for an owed level chest too: that one was opened to show it.
void GameDataModel::PayLeftPrizes() {
    const bool levelChest = store_.GetInt(GamePrefs::OWED_LEVEL_CHEST, 0) != 0;
    if (store_.GetInt(GamePrefs::OWED_PRIZE_COUNT, 0) > 0) {
        PayOwedPrize(1);
    } else if (levelChest) {
        const ChestSettings* chest =
            GameMeta != nullptr ? GameMeta->GetChestByType(ChestType::LEVEL_CHEST) : nullptr;
        if (chest != nullptr) {
            OpenChest(*chest);
            PayOwedPrize(1);
        }
    }
    if (levelChest) Utils::SetPrefsIntValue(store_, GamePrefs::OWED_LEVEL_CHEST, 0);
}

// --- level progress ---

void GameDataModel::OnLevelComplete() {
    SetLevel(SaturatingAdd(level, 1));
    if (!winPending) return;
    winPending = false;
    Utils::SetPrefsIntValue(store_, GamePrefs::WON_LEVEL, 0);
}

bool GameDataModel::StoreWin() {
    // The marker first: a start that finds it with the level not yet moved moves it.
    winPending = true;
    Utils::SetPrefsIntValue(store_, GamePrefs::WON_LEVEL, level);
    AddGiftProgress();
    const bool levelChest = giftProgress == 0;
    if (levelChest) Utils::SetPrefsIntValue(store_, GamePrefs::OWED_LEVEL_CHEST, 1);
    Utils::SetPrefsIntValue(store_, GamePrefs::LEVEL, SaturatingAdd(level, 1));
    store_.KeepCopy();
    return levelChest;
}

void GameDataModel::TurnNextLevel() {
    SetLevel(SaturatingAdd(level, 1));
}

void GameDataModel::TurnPrevLevel() {
    // At level 1 the sum is 0 and max brings it back to 1.
    SetLevel(std::max(SaturatingAdd(level, -1), 1));
}

void GameDataModel::SetLevel(std::int32_t value) {
    level = value;
    Utils::SetPrefsIntValue(store_, GamePrefs::LEVEL, level);
    // A level reached is what a player minds losing most: the store keeps a copy of itself here.
    store_.KeepCopy();
}

void GameDataModel::AddPlayedGame() {
    gamesPlayed = SaturatingAdd(gamesPlayed, 1);
    Utils::SetPrefsIntValue(store_, GamePrefs::GAMES_PLAYED, gamesPlayed);
}

void GameDataModel::AddGiftProgress() {
    // Counts 0, 1, 2, 3, 4 and then 0 again, so the wrap marks every fifth call.
    giftProgress = (giftProgress + 1) % kGiftSteps;
    Utils::SetPrefsIntValue(store_, GamePrefs::GIFT_PROGRESS, giftProgress);
}

// --- boosters ---

void GameDataModel::StoreHints() {
    Utils::SetPrefsIntValue(store_, GamePrefs::HINTS, hints);
    // Fired after the field and the store are both updated, so a listener reads the new count. The
    // bus is null until Construct has run.
    if (SignalBus != nullptr) SignalBus->Fire(HintsUpdatedSignal{});
}

void GameDataModel::StoreUndos() {
    Utils::SetPrefsIntValue(store_, GamePrefs::UNDOS, undos);
    if (SignalBus != nullptr) SignalBus->Fire(UndosUpdatedSignal{});
}

void GameDataModel::UseHint() {
    // Returning before StoreHints keeps an empty stock from writing to the store or signalling.
    if (hints <= 0) return;
    --hints;
    StoreHints();
}

void GameDataModel::SetHints(std::int32_t count) {
    hints = count;
    StoreHints();
}

void GameDataModel::AddHints(std::int32_t count) {
    hints = SaturatingAdd(hints, count);
    StoreHints();
}

void GameDataModel::UseUndo() {
    if (undos <= 0) return;
    --undos;
    StoreUndos();
}

void GameDataModel::AddUndos(std::int32_t count) {
    undos = SaturatingAdd(undos, count);
    StoreUndos();
}

// --- coins ---

void GameDataModel::AddCoins(std::int32_t value) {
    coins = SaturatingAdd(coins, value);
    Utils::SetPrefsIntValue(store_, GamePrefs::COINS, coins);
    RaiseModelUpdated();
}

bool GameDataModel::UseCoins(std::int32_t value) {
    // A balance equal to the price is enough: 100 coins pay a price of 100 and leave 0.
    if (coins < value) return false;
    // Negated in 64 bits because the lowest 32-bit value has no positive 32-bit counterpart.
    coins = SaturatingAdd(coins, -std::int64_t{value});
    Utils::SetPrefsIntValue(store_, GamePrefs::COINS, coins);
    RaiseModelUpdated();
    return true;
}

engine::SubscriptionToken GameDataModel::AddModelUpdated(std::function<void()> handler) {
    // Incremented before use, so the first token is 1 and ids are not reused after a removal.
    const engine::SubscriptionToken token{++nextToken_};
    // The empty owner lifetime means nothing is watched, so this handler stays until its token is
    // removed.
    AddHandler(engine::CallbackKey::OfToken(token.id), std::move(handler), {});
    return token;
}

bool GameDataModel::RemoveModelUpdated(engine::SubscriptionToken token) {
    if (!token) return false;
    return RemoveHandler(engine::CallbackKey::OfToken(token.id));
}

void GameDataModel::AddHandler(const HandlerKey& key, std::function<void()> call,
                               std::weak_ptr<void> ownerLife) {
    auto handler = std::make_shared<Handler>();
    handler->key = key;
    handler->call = std::move(call);
    // Must come before the move on the next line, which leaves ownerLife empty and therefore
    // expired.
    handler->watchesOwner = !ownerLife.expired();
    handler->ownerLife = std::move(ownerLife);
    // The list gets a copy of the pointer; the local one keeps the handler alive if its first call
    // removes it again.
    ModelUpdated.push_back(handler);
    // A new subscriber is brought up to date at once.
    handler->call();
}

bool GameDataModel::RemoveHandler(const HandlerKey& key) {
    // The latest addition goes first, so adding twice and removing once leaves one.
    for (auto it = ModelUpdated.rbegin(); it != ModelUpdated.rend(); ++it) {
        if ((*it)->key == key) {
            (*it)->alive = false;
            // A reverse iterator's base points one past its element, so stepping on once before
            // taking base gives the forward iterator to this same handler.
            ModelUpdated.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void GameDataModel::RaiseModelUpdated() {
    // A handler may add or remove handlers; the raise walks the list as it was when it began.
    const std::vector<std::shared_ptr<Handler>> handlers = ModelUpdated;
    for (const auto& handler : handlers) {
        // Tested just before each call, since an earlier handler in this same raise may have
        // removed this one or destroyed its owner.
        if (!handler->alive) continue;
        if (handler->watchesOwner && handler->ownerLife.expired()) continue;
        handler->call();
    }
    // Handlers of dead owners are dropped from the live list only after the walk, which keeps
    // additions and removals made by the handlers.
    std::erase_if(ModelUpdated, [](const std::shared_ptr<Handler>& h) {
        return h->watchesOwner && h->ownerLife.expired();
    });
}

// --- flags ---

void GameDataModel::DoRate() {
    rated = true;
    Utils::SetPrefsBoolValue(store_, GamePrefs::RATED, rated);
}

void GameDataModel::SetChestGathered(bool value) {
    ChestGathered = value;
    Utils::SetPrefsBoolValue(store_, GamePrefs::CHEST_GATHERED, ChestGathered);
}

ChestAward GameDataModel::OpenChest(const ChestSettings& chest) {
    ChestAward award = chest.FirstAward;
    if (ChestGathered && !chest.ChestAwards.empty()) {
        const int count = static_cast<int>(chest.ChestAwards.size());
        award = chest.ChestAwards[static_cast<std::size_t>(random_.Range(0, count))];
    }
    Utils::SetPrefsIntValue(store_, GamePrefs::OWED_PRIZE_TYPE, static_cast<std::int32_t>(award.Type));
    Utils::SetPrefsIntValue(store_, GamePrefs::OWED_PRIZE_COUNT, award.Count);
    if (chest.Type == ChestType::LEVEL_CHEST && store_.GetInt(GamePrefs::OWED_LEVEL_CHEST, 0) != 0)
        Utils::SetPrefsIntValue(store_, GamePrefs::OWED_LEVEL_CHEST, 0);
    // One flag for both chests: only the very first chest ever pays the fixed prize.
    if (!ChestGathered) SetChestGathered(true);
    return award;
}

void GameDataModel::PayOwedPrize(std::int32_t multiplier) {
    const std::int32_t owed = store_.GetInt(GamePrefs::OWED_PRIZE_COUNT, 0);
    if (owed <= 0) return;
    const auto type = static_cast<ChestAwardType>(store_.GetInt(GamePrefs::OWED_PRIZE_TYPE));
    const std::int64_t count = std::int64_t{multiplier} * owed;
    const auto paid = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
    switch (type) {
        case ChestAwardType::COINS:
            AddCoins(paid);
            break;
        case ChestAwardType::HINT:
            AddHints(paid);
            break;
    }
    Utils::SetPrefsIntValue(store_, GamePrefs::OWED_PRIZE_COUNT, 0);
}

HintType GameDataModel::GetGiftPrize() {
    if (!hintCollected) {
        hintCollected = true;
        // Stored at once, so the guaranteed first hint is not given again on the next run. That
        // first call draws nothing from the random source.
        Utils::SetPrefsBoolValue(store_, GamePrefs::HINT_COLLECTED, hintCollected);
        return HintType::HINT;
    }
    return random_.Value() > 0.5f ? HintType::HINT : HintType::UNDO;
}

// --- level selection ---

bool GameDataModel::IsRandomLevel() const {
    const std::size_t authored = GameMeta != nullptr ? GameMeta->GameLevels.size() : 0;
    // With 10 authored levels, level 10 is still authored and level 11 is the first random one.
    // The sign is tested before the cast, which would turn a negative level into a huge number.
    return level > 0 && static_cast<std::size_t>(level) > authored;
}

std::shared_ptr<const IGameLevel> GameDataModel::GetLevel(std::int32_t n) const {
    n = std::max(n, 1);
    if (GameMeta != nullptr && GameMeta->PlaysAuthoredLevel(n)) {
        // Levels count from 1 and the list from 0, so level 1 is entry 0; the clamp above keeps
        // the index from going negative.
        return GameMeta->GameLevels[static_cast<std::size_t>(n - 1)];
    }
    return GetRandomLevel(n - 1);
}

std::shared_ptr<const IGameLevel> GameDataModel::GetNextLevelData() const {
    return GetLevel(SaturatingAdd(level, 1));
}

std::shared_ptr<const IGameLevel> GameDataModel::GetRandomLevel(std::int32_t index) const {
    // Never cached: the grid builder grows the shape of the level it is given.
    const unstack::GameMeta& meta = GameMeta != nullptr ? *GameMeta : NoConfiguration();
    return std::make_shared<RandomLevel>(index, meta.InfinityLevelSettings);
}

std::shared_ptr<const LevelThemeSettings> GameDataModel::GetLevelTheme() const {
    if (GameMeta == nullptr || GameMeta->LevelThemes.empty()) return nullptr;
    // The index is used unchecked, which is why an empty theme list returns null first.
    return GameMeta->LevelThemes[LevelThemeIndex(level, GameMeta->LevelThemes.size())];
}

std::size_t GameDataModel::LevelThemeIndex(std::int32_t level, std::size_t themeCount) {
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(themeCount, std::numeric_limits<std::int32_t>::max()));
    // Seeded with the level number itself, so level 1 uses seed 1.
    SeededRandom random(level);
    return static_cast<std::size_t>(random.Next(0, count));
}

}  // namespace unstack
