#pragma once

#include <string>

namespace unstack::engine {

// Content the renderer resolves by name; the game only passes these along.
struct Sprite {
    std::string name;
    bool Empty() const { return name.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

struct Material {
    std::string name;
    friend bool operator==(const Material&, const Material&) = default;
};

// A text file shipped with the content. `name` says where it came from, for error messages.
struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace unstack::engine
