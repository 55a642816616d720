#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/MemoryStore.h"

namespace unstack::testing {

// An in-memory store that remembers every write, in order, so a test can see what start-up
// stored and when.
class RecordingStore final : public engine::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        return inner.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        writes.emplace_back(key);
        inner.SetInt(key, value);
    }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    // Each copy asked for, as the number of writes made before it.
    void KeepCopy() override { copies.push_back(writes.size()); }

    // The place of the key's first write among all writes; writes.size() when it was never written.
    std::ptrdiff_t FirstWrite(std::string_view key) const {
        return std::find(writes.begin(), writes.end(), key) - writes.begin();
    }

    engine::MemoryStore inner;
    std::vector<std::string> writes;
    std::vector<std::size_t> copies;
};

}  // namespace unstack::testing
