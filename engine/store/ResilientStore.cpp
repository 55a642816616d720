/*
 * Passes writes straight to the inner store until one is refused, then collects them in pending_
 * and pendingClear_ between retries. Reads consult those two first, so callers see their newest
 * writes either way. Flush is the one way back: a later write, Advance, KeepCopy or the destructor
 * runs it. It lowers refused_ only once nothing is kept, so a direct write can't be overwritten
 * later by an older kept one.
 */
#include "engine/store/ResilientStore.h"

#include "engine/core/Log.h"

namespace unstack::engine {

ResilientStore::ResilientStore(KeyValueStore& inner) : inner_(inner) {}

ResilientStore::~ResilientStore() {
    if (!refused_ || Flush()) return;
    Log::Error("Progress could not be saved: " + std::to_string(Unsaved()) +
               " values written since saving stopped are lost");
}

bool ResilientStore::HasKey(std::string_view key) const {
    const auto it = pending_.find(key);
    // An entry without a value is a kept delete: the key reads as absent though the inner store
    // may still hold it.
    if (it != pending_.end()) return it->second.has_value();
    return !pendingClear_ && inner_.HasKey(key);
}

std::int32_t ResilientStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = pending_.find(key);
    if (it != pending_.end()) return it->second.value_or(fallback);
    return pendingClear_ ? fallback : inner_.GetInt(key, fallback);
}

void ResilientStore::SetInt(std::string_view key, std::int32_t value) {
    TrySetInt(key, value);
}

void ResilientStore::DeleteKey(std::string_view key) {
    TryDeleteKey(key);
}

void ResilientStore::DeleteAll() {
    TryDeleteAll();
}

bool ResilientStore::TrySetInt(std::string_view key, std::int32_t value) {
    if (!refused_) {
        if (inner_.TrySetInt(key, value)) return true;
        pending_.insert_or_assign(std::string(key), value);
        Refused();
        return false;
    }
    return Keep(key, value);
}

bool ResilientStore::TryDeleteKey(std::string_view key) {
    if (!refused_) {
        if (inner_.TryDeleteKey(key)) return true;
        pending_.insert_or_assign(std::string(key), std::nullopt);
        Refused();
        return false;
    }
    return Keep(key, std::nullopt);
}

bool ResilientStore::TryDeleteAll() {
    if (!refused_) {
        if (inner_.TryDeleteAll()) return true;
        pendingClear_ = true;
        Refused();
        return false;
    }
    // Everything kept so far is cleared with it.
    pending_.clear();
    pendingClear_ = true;
    // A write 0.4 s after the last attempt only joins the kept ones; one after 1.2 s flushes them
    // all, itself included.
    return sinceAttempt_ >= kWriteRetrySeconds && Flush();
}

bool ResilientStore::Keep(std::string_view key, std::optional<std::int32_t> value) {
    pending_.insert_or_assign(std::string(key), value);
    return sinceAttempt_ >= kWriteRetrySeconds && Flush();
}

void ResilientStore::Refused() {
    refused_ = true;
    sinceAttempt_ = 0.0f;
    const std::string reason = inner_.RefusalReason();
    Log::Warning("Progress can't be saved right now (" +
                 (reason.empty() ? "the store refused a write" : reason) +
                 "); the game keeps its values in memory and tries again every " +
                 std::to_string(static_cast<int>(kRetrySeconds)) + " s");
}

void ResilientStore::KeepCopy() {
    // A copy of a store that refuses writes would lack what is kept here; the copy made before
    // stays the better one until the kept values are in.
    if (refused_ && !Flush()) return;
    inner_.KeepCopy();
}

void ResilientStore::Advance(float realSeconds) {
    if (!refused_) return;
    // The comparison also drops NaN, which would otherwise stick in the sum and stop timed
    // retries.
    if (realSeconds > 0.0f) sinceAttempt_ += realSeconds;
    if (sinceAttempt_ >= kRetrySeconds) Flush();
}

bool ResilientStore::Flush() {
    // Reset before trying, so a failed attempt also starts a new gap.
    sinceAttempt_ = 0.0f;
    const std::size_t kept = Unsaved();
    if (pendingClear_) {
        if (!inner_.TryDeleteAll()) return false;
        // Lowered at once: if a value below is refused, the next attempt must not clear again and
        // wipe those already written.
        pendingClear_ = false;
    }
    for (auto it = pending_.begin(); it != pending_.end();) {
        // Tests whether a value is present, so a kept 0 is still written.
        const bool stored =
            it->second ? inner_.TrySetInt(it->first, *it->second) : inner_.TryDeleteKey(it->first);
        if (!stored) return false;
        // With five kept and the third refused, two are gone and the next attempt starts at the
        // third.
        it = pending_.erase(it);
    }
    refused_ = false;
    Log::Info("Saving works again: " + std::to_string(kept) + " kept values written");
    return true;
}

}  // namespace unstack::engine
