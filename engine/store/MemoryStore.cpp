/*
 * Keeps integers by text key in an ordered map that lasts as long as the object. Reads and deletes
 * look up the given view directly, and a missing key gives the fallback or no action.
 */
#include "engine/store/MemoryStore.h"

namespace unstack::engine {

bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    ++writeCount_;
    auto it = values_.find(key);
    // A std::string is built only for a new key; the map's transparent comparison finds existing
    // ones by view.
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

}  // namespace unstack::engine
