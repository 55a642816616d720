#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace unstack::render {

// The bake sizes, pixels per em, that an atlas is made at; a baked file claiming another is refused.
inline constexpr float kSmallestBake = 8.0f;
inline constexpr float kLargestBake = 256.0f;

// What a baked glyph atlas file holds: the atlas as saved, with nothing made from it yet.
struct BakedAtlas {
    struct Glyph {
        char32_t codepoint = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad, atlas pixels, rows top-down; equal edges for a blank
        engine::Vec2 bearing{0.0f};
        float advance = 0.0f;
    };
    struct Kerning {
        char32_t left = 0, right = 0;
        float adjustment = 0.0f;
    };

    float bakeSize = 0.0f, spread = 0.0f, ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;
    int size = 0;  // pixels each way
    std::string faceName;
    std::vector<Glyph> glyphs;         // by rising code point
    std::vector<Kerning> kerning;      // by rising (left, right)
    std::vector<std::uint8_t> pixels;  // size x size, rows top-down
};

// True when the bytes start as a baked atlas file does (a font never does).
bool StartsAsBakedAtlas(std::span<const std::uint8_t> bytes);

// The file of `atlas`, its body packed by `deflate` into one zlib stream when given, else stored as
// it is. A face name past 255 bytes is cut there.
std::vector<std::uint8_t> WriteBakedAtlas(
    const BakedAtlas& atlas,
    const std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>& deflate);

// Reads untrusted bytes into `atlas`. False, with `error` saying why and `atlas` part filled,
// unless they are a whole, consistent file whose glyphs lie inside its pixels, none of them for a
// code point that draws as nothing, with a visible replacement glyph among them.
bool ReadBakedAtlas(std::span<const std::uint8_t> bytes, BakedAtlas& atlas, std::string& error);

}  // namespace unstack::render
