#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace unstack::platform {

// The player's progress in the browser: each value is one local-storage item, "<prefix><key>"
// holding the number as decimal text. Every write goes to storage before SetInt returns (local
// storage is synchronous), so a closed tab loses nothing. The values are also held in memory, read
// once when the store opens, so that reads never cross into the page. Storage that refuses a write
// (a private window, a full quota) keeps the value in memory; the Try forms answer false with the
// reason in RefusalReason(), and the plain forms log one warning for each run of refusals.
class WebStore final : public engine::KeyValueStore {
public:
    static constexpr const char* kDefaultPrefix = "unstack.prefs.";

    explicit WebStore(std::string prefix = kDefaultPrefix);

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool TrySetInt(std::string_view key, std::int32_t value) override;
    bool TryDeleteKey(std::string_view key) override;
    bool TryDeleteAll() override;
    std::string RefusalReason() const override { return refusal_; }

    // The stored text as a value; false for anything but a whole 32-bit number.
    static bool ParseValue(std::string_view text, std::int32_t& value);

private:
    // Notes a write's outcome for `key` (empty: every key) and warns at the start of a refusal run.
    bool Stored(std::string_view key, bool stored);
    void Warn();

    std::string prefix_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    std::set<std::string, std::less<>> unstored_;  // refused by storage, written again when asked
    std::string refusal_;
    bool warned_ = false;
};

}  // namespace unstack::platform
