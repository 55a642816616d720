/*
 * Draws random vectors and reads or writes stored switches and numbers as integers. Both getters
 * ask for the key first and store the default when it is missing, so a default changed later in
 * the code does not reach a store that already holds the old one.
 */
#include "game/data/Utils.h"

namespace unstack {

// The result is not normalised: its length runs from 0 to about 1.73.
engine::Vec3 Utils::GetRandomVector(engine::Random& random) {
    // Separate statements fix the draw order, which argument evaluation order would not.
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    return {x, y, z};
}

engine::Vec3 Utils::GetRandomVectorUnsigned(engine::Random& random) {
    const float x = random.Range(0.0f, 1.0f);
    const float y = random.Range(0.0f, 1.0f);
    const float z = random.Range(0.0f, 1.0f);
    return {x, y, z};
}

bool Utils::GetPrefsBoolValue(engine::KeyValueStore& store, std::string_view id, bool defaultValue) {
    // A stored 2 reads as false, even where the default is true.
    if (store.HasKey(id)) return store.GetInt(id) == 1;
    SetPrefsBoolValue(store, id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsBoolValue(engine::KeyValueStore& store, std::string_view id, bool value) {
    store.SetInt(id, value ? 1 : 0);
}

std::int32_t Utils::GetPrefsIntValue(engine::KeyValueStore& store, std::string_view id,
                                     std::int32_t defaultValue) {
    if (store.HasKey(id)) return store.GetInt(id, defaultValue);
    store.SetInt(id, defaultValue);
    return defaultValue;
}

void Utils::SetPrefsIntValue(engine::KeyValueStore& store, std::string_view id, std::int32_t value) {
    store.SetInt(id, value);
}

}  // namespace unstack
