#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace unstack::render {

// How a cube material looks: the face colour, the arrow mark painted on it, and the darker bevel.
// Colours are RGBA from 0 to 1.
struct MaterialLook {
    engine::Vec4 face{1.0f};
    engine::Vec4 arrow{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Vec4 edge{0.5f, 0.5f, 0.5f, 1.0f};
};

// How a level background looks: a vertical gradient and the accent the UI may use over it.
struct BackgroundLook {
    engine::Vec4 top{1.0f};
    engine::Vec4 bottom{1.0f};
    engine::Vec4 accent{1.0f};
};

// The colours of the level themes, by the material and background names the configuration uses.
// Read from the content ("art/palette.json"): {"materials": {name: {"face", "arrow", "edge"}},
// "backgrounds": {name: {"top", "bottom", "accent"}}}, colours as "#RRGGBB"; each map holds a
// "default" entry, drawn for any name it lacks.
class Palette {
public:
    // Only the built-in default looks: what a palette that failed to parse draws with.
    Palette();

    // Never throws. `error` is left empty on success; otherwise it names the fault and the
    // built-in palette comes back.
    // A few looks per theme: under 1 kB shipped.
    static constexpr std::size_t kMaxTextBytes = 256u << 10;
    static Palette Parse(const std::string& jsonText, std::string& error);

    // An unknown name logs one warning (once per name) and gives the default look.
    const MaterialLook& Material(std::string_view name) const;
    const BackgroundLook& Background(std::string_view name) const;
    bool HasMaterial(std::string_view name) const;
    bool HasBackground(std::string_view name) const;

    // The WCAG contrast of two colours' relative luminances, from 1 (the same) to 21 (black on white).
    static double ContrastRatio(engine::Vec4 a, engine::Vec4 b);

private:
    std::map<std::string, MaterialLook, std::less<>> materials_;
    std::map<std::string, BackgroundLook, std::less<>> backgrounds_;
    MaterialLook defaultMaterial_;
    BackgroundLook defaultBackground_;
    // Names already reported as unknown, so that a frame loop warns once, not every frame.
    mutable std::set<std::string, std::less<>> warnedMaterials_;
    mutable std::set<std::string, std::less<>> warnedBackgrounds_;
};

}  // namespace unstack::render
