// Feeds arbitrary bytes to the baked glyph atlas loader, as the browser build reads its atlas file.
// Beyond "no crash, no sanitizer report": an atlas that loads has a visible replacement, every
// glyph's quad lies inside its pixels, any code point draws something or nothing but never fails,
// and a small one saved again loads again with the same glyphs.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/Utf8.h"

namespace {

using namespace unstack;

void Check(bool condition) {
    if (!condition) std::abort();
}

bool InUnitSquare(engine::Vec2 uv) {
    return uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f;
}

void CheckGlyph(const render::Glyph& glyph) {
    Check(std::isfinite(glyph.advance) && std::isfinite(glyph.bearing.x) && std::isfinite(glyph.bearing.y));
    if (glyph.Blank()) return;
    Check(InUnitSquare(glyph.uvMin) && InUnitSquare(glyph.uvMax));
    Check(glyph.uvMin.x <= glyph.uvMax.x && glyph.uvMin.y <= glyph.uvMax.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    std::string error;
    auto atlas = render::GlyphAtlas::LoadBaked(std::span(data, size), error);
    if (!atlas) {
        Check(!error.empty());
        return 0;
    }
    Check(atlas->Size() >= 16 && atlas->Pixels() != nullptr);
    const render::Glyph& replacement = atlas->Get(render::kReplacementCharacter);
    Check(!replacement.Blank());
    CheckGlyph(replacement);
    constexpr char32_t kProbes[] = {U' ',      U'A',      U'V',      U'?',         U'\n',
                                    U'\u200B', U'\u5173', U'\uFFFD', U'\U0010FFFF'};
    int visible = 0;
    for (char32_t c : kProbes) {
        const render::Glyph& glyph = atlas->Get(c);
        CheckGlyph(glyph);
        visible += glyph.Blank() ? 0 : 1;
        Check(std::isfinite(atlas->Kerning(U'A', c)));
    }
    Check(visible > 0);

    // Saving walks every pair of glyphs: only for small atlases, to keep each run short.
    if (atlas->Size() <= 256) {
        const auto saved = atlas->SaveBaked();
        auto again = render::GlyphAtlas::LoadBaked(saved, error);
        Check(again != nullptr);
        Check(again->Size() == atlas->Size() && again->BakeSize() == atlas->BakeSize());
        for (char32_t c : kProbes) {
            const render::Glyph& a = atlas->Get(c);
            const render::Glyph& b = again->Get(c);
            Check(a.uvMin == b.uvMin && a.uvMax == b.uvMax && a.advance == b.advance &&
                  a.missing == b.missing);
        }
    }
    return 0;
}
