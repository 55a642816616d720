#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/MemoryStore.h"

namespace unstack::testing {

// A store whose writes fail on demand, as a full disk or a removed folder would make them:
// while `refuse` is set (or once `acceptsLeft` writes have gone through) every write is refused
// and leaves the stored values as they were. `inner` is what a later run would find on disk.
class RefusingStore final : public engine::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override {
        return inner.GetInt(key, fallback);
    }
    void SetInt(std::string_view key, std::int32_t value) override { TrySetInt(key, value); }
    void DeleteKey(std::string_view key) override { TryDeleteKey(key); }
    void DeleteAll() override { TryDeleteAll(); }
    bool TrySetInt(std::string_view key, std::int32_t value) override {
        if (!Accept()) return false;
        inner.SetInt(key, value);
        return true;
    }
    bool TryDeleteKey(std::string_view key) override {
        if (!Accept()) return false;
        inner.DeleteKey(key);
        return true;
    }
    bool TryDeleteAll() override {
        if (!Accept()) return false;
        inner.DeleteAll();
        return true;
    }

    std::string RefusalReason() const override { return "no space left on the test's disk"; }

    engine::MemoryStore inner;
    bool refuse = false;
    int acceptsLeft = -1;  // negative: no limit
    int attempts = 0;      // every write asked for, accepted or not

private:
    bool Accept() {
        ++attempts;
        if (refuse || acceptsLeft == 0) return false;
        if (acceptsLeft > 0) --acceptsLeft;
        return true;
    }
};

}  // namespace unstack::testing
