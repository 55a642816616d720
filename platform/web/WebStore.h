#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace unstack::platform {

// The player's progress in the browser: each value is one local-storage item, "<prefix><key>"
// holding the number as decimal text. Every write goes to storage before SetInt returns (local
// storage is synchronous), so a closed tab loses nothing. The values are also held in memory, read
// once when the store opens, so that reads never cross into the page. Storage that refuses a write
// (a private window, a full quota) keeps the value for this visit only, with one warning.
class WebStore final : public engine::KeyValueStore {
public:
    static constexpr const char* kDefaultPrefix = "unstack.prefs.";

    explicit WebStore(std::string prefix = kDefaultPrefix);

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The stored text as a value; false for anything but a whole 32-bit number.
    static bool ParseValue(std::string_view text, std::int32_t& value);

private:
    void Refused(std::string_view key);

    std::string prefix_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    bool warned_ = false;
};

}  // namespace unstack::platform
