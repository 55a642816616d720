/*
 * Keeps whole numbers in memory and mirrors them to browser storage. The constructor fills the
 * map, reads are answered from it, and writes change the map first and storage second, so a
 * refused write still holds for this session. The Try methods hand the outcome to Stored, which
 * remembers refused keys and the reason; the plain methods call Warn on failure.
 */
#include "platform/web/WebStore.h"

#include <charconv>

#include "engine/core/Log.h"
#include "platform/web/BrowserStorage.h"

namespace unstack::platform {

WebStore::WebStore(std::string prefix) : prefix_(std::move(prefix)) {
    for (const std::string& item : BrowserStorage::KeysWithPrefix(prefix_)) {
        const auto text = BrowserStorage::Get(item);
        std::int32_t value = 0;
        if (text && ParseValue(*text, value)) {
            values_[item.substr(prefix_.size())] = value;
        } else {
            // Written by something else under our name: the game reads it as absent.
            engine::Log::Warning("Browser storage: '" + item + "' is not a number and is ignored");
        }
    }
}

bool WebStore::ParseValue(std::string_view text, std::int32_t& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12a" stops at the letter and fails, and "3000000000" fails
    // as out of range for 32 bits.
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

bool WebStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t WebStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void WebStore::SetInt(std::string_view key, std::int32_t value) {
    if (!TrySetInt(key, value)) Warn();
}

void WebStore::DeleteKey(std::string_view key) {
    if (!TryDeleteKey(key)) Warn();
}

void WebStore::DeleteAll() {
    if (!TryDeleteAll()) Warn();
}

void WebStore::Warn() {
    // Once per run of refusals.
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning(refusal_);
}

bool WebStore::TrySetInt(std::string_view key, std::int32_t value) {
    const auto it = values_.find(key);
    // Unchanged values are not written again, unless storage refused the last write of this key.
    if (it != values_.end() && it->second == value && unstored_.find(key) == unstored_.end()) return true;
    values_.insert_or_assign(std::string(key), value);
    return Stored(key, BrowserStorage::Set(prefix_ + std::string(key), std::to_string(value)));
}

bool WebStore::TryDeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    // Asked even when the map lacks the key, since storage may hold an item the constructor
    // ignored as not a number.
    return Stored(key, BrowserStorage::Remove(prefix_ + std::string(key)));
}

bool WebStore::TryDeleteAll() {
    values_.clear();
    bool removed = true;
    // Remove stands before the && so that one refusal does not keep the remaining items from being
    // tried.
    for (const std::string& item : BrowserStorage::KeysWithPrefix(prefix_))
        removed = BrowserStorage::Remove(item) && removed;
    if (removed) unstored_.clear();
    return Stored({}, removed);
}

bool WebStore::Stored(std::string_view key, bool stored) {
    if (stored) {
        if (!key.empty()) {
            const auto it = unstored_.find(key);
            if (it != unstored_.end()) unstored_.erase(it);
        }
        // A success ends the run, so the next refusal is logged again.
        warned_ = false;
        return true;
    }
    if (!key.empty()) unstored_.emplace(key);
    refusal_ = "Browser storage refused '" + std::string(key) + "' (a private window or a full quota)";
    return false;
}

}  // namespace unstack::platform
