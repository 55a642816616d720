#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/di/IInitializable.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/GameMeta.h"
#include "game/data/StarsChestSettings.h"

namespace unstack {

// The stars chest: the stars won levels pour into it, and the size of the current chest. The
// victory popup asks whether the stars just won complete it, adds them, and resets a full chest
// before it opens it. Both values are written to the store as they change.
//
// Start-up: construct with the store and the engine's random source, then Construct (injection),
// then Initialize (loads the stored chest).
class StarsChestModel : public engine::IInitializable {
public:
    // Upper case without a prefix, unlike the other stored keys; players' stores hold them already.
    static constexpr std::string_view STARS_CHEST_VALUE = "STARS_CHEST_VALUE";
    static constexpr std::string_view STARS_CHEST_SETTINGS_ID = "STARS_CHEST_SETTINGS_ID";

    StarsChestModel(engine::KeyValueStore& store, engine::Random& random);
    StarsChestModel(const StarsChestModel&) = delete;
    StarsChestModel& operator=(const StarsChestModel&) = delete;

    void Construct(const unstack::GameMeta& gameMeta);
    void Initialize() override;

    std::int32_t GetValue() const { return Value; }
    // The size of the current chest; 0 before Initialize.
    std::int32_t GetMaxValue() const;
    // No cap: the value may pass the size until the chest is reset.
    void AddStars(std::int32_t count);
    // Whether `count` more stars would fill the chest; changes nothing.
    bool IsChestComplete(std::int32_t count) const;
    // Empties the chest and draws the size of the next one at random; what overflowed is lost.
    void ResetChest();

    std::int32_t GetChestSettingsID() const { return ChestSettingsID; }

private:
    void Load();

    engine::KeyValueStore& store_;
    engine::Random& random_;

    std::int32_t Value = 0;
    std::int32_t ChestSettingsID = -1;
    std::shared_ptr<const unstack::StarsChestSettings> StarsChestSettings;
    const unstack::GameMeta* GameMeta = nullptr;
};

}  // namespace unstack
