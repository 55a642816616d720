#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/KeyValueStore.h"

namespace unstack::engine {

// The store of the headless game and the tests: deterministic, nothing leaves the process.
// It counts writes so tests can tell "wrote the same value again" from "did not write".
class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // Every SetInt since construction (or the last ResetWriteCount), including rewrites.
    int WriteCount() const { return writeCount_; }
    void ResetWriteCount() { writeCount_ = 0; }
    // Keys in lexicographic order.
    std::vector<std::string> Keys() const;
    std::size_t Size() const { return values_.size(); }

private:
    std::map<std::string, std::int32_t, std::less<>> values_;
    int writeCount_ = 0;
};

}  // namespace unstack::engine
