#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/store/KeyValueStore.h"

namespace unstack {

// Random vectors and typed access to the player's key-value store.
//
// Every stored value is a 32-bit integer; booleans are 1 and 0 and read as true only for
// exactly 1. Reading a key that is absent writes its default at once, so the stored data always
// holds every value the game has looked at.
struct Utils {
    // Each component uniform in [-1, 1], drawn x, then y, then z.
    static engine::Vec3 GetRandomVector(engine::Random& random);
    // Each component uniform in [0, 1], drawn x, then y, then z.
    static engine::Vec3 GetRandomVectorUnsigned(engine::Random& random);

    static bool GetPrefsBoolValue(engine::KeyValueStore& store, std::string_view id, bool defaultValue);
    static void SetPrefsBoolValue(engine::KeyValueStore& store, std::string_view id, bool value);
    static std::int32_t GetPrefsIntValue(engine::KeyValueStore& store, std::string_view id,
                                         std::int32_t defaultValue);
    static void SetPrefsIntValue(engine::KeyValueStore& store, std::string_view id, std::int32_t value);
};

}  // namespace unstack
