#pragma once

#include <cstdint>
#include <string_view>

namespace unstack::engine {

// The player's persistent data: 32-bit integers by text key. Booleans and every other stored
// value are layered on top of this by the game. A value is durable once SetInt returns, so the
// game can write through at the moment a value changes and never needs a "save" step.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // The stored value, or `fallback` when the key is absent. Reading never writes.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    // Removing an absent key is not an error.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace unstack::engine
