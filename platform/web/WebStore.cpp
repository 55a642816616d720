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
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), value);
    if (!BrowserStorage::Set(prefix_ + std::string(key), std::to_string(value))) Refused(key);
}

void WebStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    BrowserStorage::Remove(prefix_ + std::string(key));
}

void WebStore::DeleteAll() {
    values_.clear();
    for (const std::string& item : BrowserStorage::KeysWithPrefix(prefix_)) BrowserStorage::Remove(item);
}

void WebStore::Refused(std::string_view key) {
    if (warned_) return;
    warned_ = true;
    engine::Log::Warning("Browser storage refused '" + std::string(key) +
                         "': progress is kept for this visit only");
}

}  // namespace unstack::platform
