#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace unstack::engine {

// How the player's store came through its opening: whole, damaged and restored from the last good
// copy, or damaged with nothing whole to restore (a fresh store took its place).
enum class StoreOpening { Whole, RestoredFromCopy, StartedFresh };

// The player's persistent data: 32-bit integers by text key. Booleans and every other stored
// value are layered on top of this by the game. A value is durable once SetInt returns, so the
// game can write through at the moment a value changes and never needs a "save" step. Storage
// can refuse a write (a full disk, a removed folder, a browser's quota): the Try forms tell.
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

    // The same writes, answering whether the value reached the storage. A refused write leaves
    // the stored value as it was. A store that cannot refuse (memory) keeps these.
    virtual bool TrySetInt(std::string_view key, std::int32_t value) {
        SetInt(key, value);
        return true;
    }
    virtual bool TryDeleteKey(std::string_view key) {
        DeleteKey(key);
        return true;
    }
    virtual bool TryDeleteAll() {
        DeleteAll();
        return true;
    }
    // Why the last refused Try write was refused, for the log (the Try forms log nothing
    // themselves, so that a caller retrying them decides what is worth a line).
    virtual std::string RefusalReason() const { return {}; }

    // A moment worth keeping (a level change, the player leaving): a store kept in a file makes a
    // copy of itself as it stands, to fall back on should the file be found damaged later. Never
    // blocks the caller; a store without a file has nothing to do.
    virtual void KeepCopy() {}
};

}  // namespace unstack::engine
