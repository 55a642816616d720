/*
 * Holds two name-keyed tables, one of floats and one of colours, that are set, queried and cleared
 * together. They are independent, so one name may carry a value in both.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace unstack::engine {

// Per-renderer shader values that override the shared material without copying it.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    std::optional<float> GetFloat(const std::string& name) const {
        // Looks up with find rather than operator[], which would insert a zero; a missing name
        // gives nullopt, so a stored 0 stays distinguishable from unset.
        auto it = floats_.find(name);
        return it == floats_.end() ? std::nullopt : std::optional<float>(it->second);
    }
    void SetColor(const std::string& name, Vec4 value) { colors_[name] = value; }
    std::optional<Vec4> GetColor(const std::string& name) const {
        auto it = colors_.find(name);
        return it == colors_.end() ? std::nullopt : std::optional<Vec4>(it->second);
    }
    bool Empty() const { return floats_.empty() && colors_.empty(); }
    void Clear() {
        floats_.clear();
        colors_.clear();
    }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Vec4> colors_;
};

}  // namespace unstack::engine
