#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace unstack::render {

// How a UI sprite name is drawn. Panels, bands, pills and bars are shapes the shader draws at any
// size; icons come from the icon atlas.
enum class SpriteKind {
    Flat,         // a plain rectangle of the image's colour
    Backdrop,     // what lies beneath blurred, then dimmed by the image's colour (under popups)
    Panel,        // a popup panel: soft drop shadow, a light rim, a gentle vertical gradient
    Band,         // a translucent strip with rounded lower corners (the top bar)
    Pill,         // a pressable pill button: a darker base strip under a raised body
    RoundButton,  // a round pressable button carrying an icon
    Bar,          // a progress bar: its groove (base) and a rounded gradient fill
    Track,        // the groove a bar fills
    Icon,         // an icon from the atlas, kept at its aspect inside the rect
    CubeTile,     // a cube face in a theme's colours with its mark ("tile/MATERIAL/MARK")
};

struct SpriteStyle {
    SpriteKind kind = SpriteKind::Flat;
    engine::Vec4 top{1.0f};     // body colour at the top (or the flat colour)
    engine::Vec4 bottom{1.0f};  // body colour at the bottom
    engine::Vec4 base{1.0f};    // the darker base strip of a pill, the rim of a panel
    float radius = 0.0f;        // corner radius in canvas units; negative: half the height
    std::string icon;           // the atlas icon (Icon, RoundButton and the mark of CubeTile)
};

// The style of a sprite name. A name not in the table logs one warning and draws flat.
const SpriteStyle& StyleFor(std::string_view sprite);

// The material of a cube tile's name ("tile/MATERIAL/MARK"); empty for any other name.
std::string_view CubeTileMaterial(std::string_view sprite);

}  // namespace unstack::render
