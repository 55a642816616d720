#include "game/data/StarsChestModel.h"

#include <algorithm>
#include <limits>

#include "game/data/Utils.h"

namespace unstack {

StarsChestModel::StarsChestModel(engine::KeyValueStore& store, engine::Random& random)
    : store_(store), random_(random) {}

void StarsChestModel::Construct(const unstack::GameMeta& gameMeta) {
    GameMeta = &gameMeta;
}

void StarsChestModel::Initialize() {
    Load();
}

void StarsChestModel::Load() {
    Value = Utils::GetPrefsIntValue(store_, STARS_CHEST_VALUE, 0);
    ChestSettingsID = Utils::GetPrefsIntValue(store_, STARS_CHEST_SETTINGS_ID, -1);
    if (GameMeta == nullptr) return;
    StarsChestSettings = GameMeta->GetStarsChestSettingsByID(ChestSettingsID);
    // A first run (-1) or a chest the configuration no longer has: the first chest stands in, and
    // its number is stored so the next run finds it. The stars already collected stay.
    if (StarsChestSettings && StarsChestSettings->GetInstanceID() != ChestSettingsID) {
        ChestSettingsID = StarsChestSettings->GetInstanceID();
        Utils::SetPrefsIntValue(store_, STARS_CHEST_SETTINGS_ID, ChestSettingsID);
    }
}

std::int32_t StarsChestModel::GetMaxValue() const {
    return StarsChestSettings ? StarsChestSettings->Stars : 0;
}

void StarsChestModel::AddStars(std::int32_t count) {
    // Kept within 32 bits rather than wrapped: a stored value may be anything.
    const std::int64_t sum = std::int64_t{Value} + count;
    Value = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
    Utils::SetPrefsIntValue(store_, STARS_CHEST_VALUE, Value);
}

bool StarsChestModel::IsChestComplete(std::int32_t count) const {
    return std::int64_t{Value} + count >= GetMaxValue();
}

void StarsChestModel::ResetChest() {
    Value = 0;
    if (GameMeta != nullptr && !GameMeta->StarsChests.empty()) {
        const int count = static_cast<int>(GameMeta->StarsChests.size());
        StarsChestSettings = GameMeta->StarsChests[static_cast<std::size_t>(random_.Range(0, count))];
        ChestSettingsID = StarsChestSettings->GetInstanceID();
    }
    Utils::SetPrefsIntValue(store_, STARS_CHEST_VALUE, Value);
    Utils::SetPrefsIntValue(store_, STARS_CHEST_SETTINGS_ID, ChestSettingsID);
}

}  // namespace unstack
