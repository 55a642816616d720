#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::render {

// Where an icon sits in the atlas: uv from 0 to 1 with y down from the image's top row (the rows as
// uploaded from row 0), and its width over its height.
struct IconRect {
    engine::Vec2 uvMin{0.0f};
    engine::Vec2 uvMax{0.0f};
    float aspect = 1.0f;
};

// Every UI icon, painted in code into one square RGBA8 image with premultiplied alpha, each in its
// own cell with a transparent border so that filtering and mipmaps never reach a neighbour.
class IconAtlas {
public:
    // Where the tip of the tutorial hand's finger is, as a fraction of the icon's rect from its
    // top-left corner: place the icon so that this point lands on the target.
    static constexpr float kHandTipU = 0.106f;
    static constexpr float kHandTipV = 0.087f;

    static IconAtlas Build();

    int Size() const { return size_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Null for a name the atlas does not hold.
    const IconRect* Find(std::string_view name) const;
    // In the order the icons were laid out.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        std::string name;
        IconRect rect;
    };

    int size_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Entry> entries_;
};

}  // namespace unstack::render
