#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "render/text/GlyphAtlas.h"

namespace unstack::render::testing_text {

#ifdef UNSTACK_FONT_FILE
inline const std::string kFontFile = UNSTACK_FONT_FILE;
#else
inline const std::string kFontFile = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
#endif

// A fresh atlas of the game's font; tests that need the font fail loudly without it.
inline std::unique_ptr<GlyphAtlas> LoadAtlas(const GlyphAtlas::Options& options = {}) {
    std::string error;
    auto atlas = GlyphAtlas::Load(kFontFile, options, error);
    if (!atlas) throw std::runtime_error("the test font " + kFontFile + " cannot be read: " + error);
    return atlas;
}

}  // namespace unstack::render::testing_text
