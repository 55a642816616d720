#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/store/KeyValueStore.h"

namespace unstack::engine {

// Stands in front of the player's store so that a store which refuses writes (a full disk, a
// removed folder, a locked file, a browser's quota) costs the player nothing while the game runs:
// a refused value is kept here and reads answer it, and the kept values are written again by a
// later write once kWriteRetrySeconds of real time have passed since the last attempt, or by the
// timer after kRetrySeconds. So a store that keeps failing slowly (a lock timing out) holds at
// most one frame in each such gap. The first refusal of a streak logs one warning, the
// write that brings the store back logs one line; Saving() tells the game's view which is true.
//
// Per key only the newest value is kept and written, so an older value can never land after a
// newer one; a DeleteAll while refused is replayed before the values written after it.
class ResilientStore final : public KeyValueStore {
public:
    static constexpr float kRetrySeconds = 3.0f;
    static constexpr float kWriteRetrySeconds = 1.0f;

    // `inner` outlives this store.
    explicit ResilientStore(KeyValueStore& inner);
    // One last attempt at the kept values; what still cannot be written is reported as lost.
    ~ResilientStore() override;
    ResilientStore(const ResilientStore&) = delete;
    ResilientStore& operator=(const ResilientStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // False when the write is kept here for now rather than stored.
    bool TrySetInt(std::string_view key, std::int32_t value) override;
    bool TryDeleteKey(std::string_view key) override;
    bool TryDeleteAll() override;
    std::string RefusalReason() const override { return inner_.RefusalReason(); }
    // Kept values first, so the copy holds them when the inner store takes them again.
    void KeepCopy() override;

    // Real time passes (paused or not); a retry runs when one is due. The view that shows the
    // state calls it every frame.
    void Advance(float realSeconds);

    // True while everything written has reached the inner store.
    bool Saving() const { return !refused_; }
    // Writes kept here, waiting for the inner store (a pending DeleteAll counts as one).
    std::size_t Unsaved() const { return pending_.size() + (pendingClear_ ? 1u : 0u); }
    KeyValueStore& Inner() { return inner_; }

    // What the host found when it opened the store, for the notice to tell the player once.
    void SetOpening(StoreOpening opening) { opening_ = opening; }
    // The opening once: the next call answers Whole.
    StoreOpening TakeOpening() { return std::exchange(opening_, StoreOpening::Whole); }

private:
    // Keeps one write (nullopt: a delete) and retries when one is due; true when it was stored.
    bool Keep(std::string_view key, std::optional<std::int32_t> value);
    void Refused();
    // Writes every kept value in turn, stopping at the first refusal; true when none is left.
    bool Flush();

    KeyValueStore& inner_;
    std::map<std::string, std::optional<std::int32_t>, std::less<>> pending_;
    bool pendingClear_ = false;
    bool refused_ = false;
    float sinceAttempt_ = 0.0f;
    StoreOpening opening_ = StoreOpening::Whole;
};

}  // namespace unstack::engine
