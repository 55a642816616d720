/*
 * Keeps glyph images in one square texture and hands out their metrics and texture coordinates by
 * code point. Load takes either a font, whose glyphs are then baked on request, or a finished
 * atlas, which is only looked up. On a miss, Get calls Add, which finds the font's glyph index,
 * has BakeGlyph draw and place its field, and stores the result as a slot. Pixel positions live in
 * baked_ by glyph index, while glyphs_ holds texture coordinates by code point; when the texture
 * grows, the second are recomputed from the first.
 */
#include "render/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "render/text/BakedAtlasFormat.h"
#include "render/text/CodePoints.h"
#include "render/text/DistanceField.h"
#include "render/text/FontFace.h"
#include "render/text/Utf8.h"

namespace unstack::render {

using engine::Vec2;

namespace {

// The field's extents in pixels at this bake size; at others they scale with it, so that in ems
// the field, the quads and the weights that thicken text stay the same at every bake size.
constexpr float kReferenceBake = 48.0f;
constexpr int kSpread = 6;      // distance (px) from the outline to a texel of 0 or 255
constexpr int kPadding = 6;     // field kept around the ink in a cell
constexpr int kQuadMargin = 4;  // field inside the quad: room for bold, shadows and the edge's smoothing
constexpr int kGutter = 1;      // between cells
// Past any real font: such a file is refused rather than read into memory.
constexpr std::uintmax_t kLargestFont = std::uintmax_t{256} << 20;

std::string MissingMessage(char32_t codepoint) {
    std::string text = "Missing glyph " + CodeName(codepoint);
    // Surrogates and values above U+10FFFF have no valid UTF-8 form, and invisible characters
    // would show as empty quotes, so these are named by number alone.
    if (!Invisible(codepoint) && !(codepoint >= 0xD800 && codepoint <= 0xDFFF) && codepoint <= 0x10FFFF) {
        text += " '";
        AppendUtf8(text, codepoint);
        text += "'";
    }
    text += " in the game's font";
    return text;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontFile, std::string& error) {
    return Load(fontFile, Options{}, error);
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Load(const std::string& fontFile, const Options& options,
                                             std::string& error) {
    std::vector<unsigned char> data;
    {
        std::error_code fault;
        if (!std::filesystem::is_regular_file(fontFile, fault)) {
            error = "cannot open " + fontFile;
            return nullptr;
        }
        const std::uintmax_t length = std::filesystem::file_size(fontFile, fault);
        // The length is checked before the buffer is sized, so an oversized file costs no memory.
        if (fault || length > kLargestFont) {
            error = "cannot read " + fontFile;
            return nullptr;
        }
        std::ifstream in(fontFile, std::ios::binary);
        data.resize(static_cast<std::size_t>(length));
        if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(length))) {
            error = "cannot read " + fontFile;
            return nullptr;
        }
    }
    if (StartsAsBakedAtlas(data)) {
        std::string fault;
        auto atlas = LoadBaked(data, fault);
        if (!atlas) error = fontFile + ": " + fault;
        return atlas;
    }
#ifdef UNSTACK_GLYPHS_BAKED_ONLY
    // A build that ships its atlas baked leaves the font reader and the baker out.
    (void)options;
    error = fontFile + " is not a baked glyph atlas, the only kind this build reads";
    return nullptr;
#else
    return LoadFont(std::move(data), fontFile, options, error);
#endif
}

// Sets scale, spread and padding before the first bake, because BakeGlyph reads them. The
// replacement glyph is baked first, while the atlas is empty, so that later failures have
// something to fall back on.
std::unique_ptr<GlyphAtlas> GlyphAtlas::LoadFont(std::vector<unsigned char> data, const std::string& fontFile,
                                                 const Options& options, std::string& error) {
    std::unique_ptr<FontFace> face = FontFace::Open(std::move(data), fontFile, error);
    if (!face) return nullptr;
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->faceName_ = face->Name();
    atlas->font_ = std::move(face);
    const FontFace& font = *atlas->font_;
    atlas->bakeSize_ = std::clamp(options.bakeSize, kSmallestBake, kLargestBake);
    // Scales a length given for a 48 px bake: at 32, 6 px become 4, and 4 px become 2.67, rounded
    // to 3. At least 1 remains, so the spread can be divided by.
    const auto scaled = [&](int pixels) {
        return std::max(
            1, static_cast<int>(std::lround(static_cast<float>(pixels) * atlas->bakeSize_ / kReferenceBake)));
    };
    atlas->spread_ = static_cast<float>(scaled(kSpread));
    atlas->padding_ = scaled(kPadding);
    // A margin no larger than the padding keeps the inset in BakeGlyph from going negative.
    atlas->quadMargin_ = std::min(scaled(kQuadMargin), atlas->padding_);
    atlas->scale_ = font.ScaleForEm(atlas->bakeSize_);
    int ascent = 0, descent = 0, gap = 0;
    font.VerticalMetrics(ascent, descent, gap);
    atlas->ascent_ = static_cast<float>(ascent) * atlas->scale_;
    atlas->descent_ = static_cast<float>(descent) * atlas->scale_;
    atlas->lineGap_ = static_cast<float>(gap) * atlas->scale_;

    atlas->size_ = std::max(options.initialSize, 16);
    // The limit is raised to the starting size if the options give a smaller one.
    atlas->maxSize_ = std::max(options.maxSize, atlas->size_);
    atlas->pixels_.assign(static_cast<std::size_t>(atlas->size_) * atlas->size_, 0);

    // What the font lacks is drawn with this: never a blank, or the font is refused.
    const int replacementIndex = font.ReplacementGlyph();
    const Baked* replacement = atlas->BakeGlyph(replacementIndex);
    if (!replacement) {
        error = "the glyph atlas cannot hold the font's replacement glyph";
        return nullptr;
    }
    if (replacement->blank) {
        error = fontFile + " has no visible replacement glyph";
        return nullptr;
    }
    atlas->replacementIndex_ = replacementIndex;
    // Stored under the replacement character's own code point, where Add looks it up with at(),
    // which throws if the entry is absent.
    atlas->glyphs_.emplace(kReplacementCharacter, atlas->SlotOf(replacementIndex, *replacement));
    return atlas;
}

// Builds the lookup tables straight from the file. font_ stays null and baked_ empty, so later
// misses in Add get the replacement and nothing is placed or grown.
std::unique_ptr<GlyphAtlas> GlyphAtlas::LoadBaked(std::span<const std::uint8_t> bytes, std::string& error) {
    BakedAtlas file;
    if (!ReadBakedAtlas(bytes, file, error)) return nullptr;
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    atlas->bakeSize_ = file.bakeSize;
    atlas->spread_ = file.spread;
    atlas->ascent_ = file.ascent;
    atlas->descent_ = file.descent;
    atlas->lineGap_ = file.lineGap;
    atlas->faceName_ = std::move(file.faceName);
    atlas->size_ = atlas->maxSize_ = file.size;
    for (const BakedAtlas::Glyph& entry : file.glyphs) {
        Baked baked;
        baked.x0 = entry.x0;
        baked.y0 = entry.y0;
        baked.x1 = entry.x1;
        baked.y1 = entry.y1;
        // An empty quad marks a blank, such as a space; it keeps its advance but gets no size or
        // texture coordinates.
        baked.blank = baked.x0 == baked.x1 || baked.y0 == baked.y1;
        Slot slot;
        slot.glyph.advance = entry.advance;
        if (!baked.blank) {
            baked.size =
                Vec2(static_cast<float>(baked.x1 - baked.x0), static_cast<float>(baked.y1 - baked.y0));
            slot.glyph.bearing = entry.bearing;
            slot.glyph.size = baked.size;
            atlas->SetUv(slot.glyph, baked);
        }
        // A repeated code point keeps its first entry, since emplace doesn't overwrite. Taking the
        // address is sound because unordered_map elements stay put when the table rehashes.
        const Glyph& glyph = atlas->glyphs_.emplace(entry.codepoint, slot).first->second.glyph;
        if (entry.codepoint < atlas->ascii_.size()) atlas->ascii_[entry.codepoint] = &glyph;
    }
    for (const BakedAtlas::Kerning& pair : file.kerning) {
        // Left in the high 32 bits, right in the low: 0x41 and 0x56 give 0x0000004100000056.
        // Kerning() builds the same key.
        atlas->kerning_.emplace((std::uint64_t{pair.left} << 32) | pair.right, pair.adjustment);
    }
    atlas->pixels_ = std::move(file.pixels);
    // Marks the loaded pixels as not yet uploaded, so the first TakeDirty() returns true.
    atlas->dirty_ = true;
    atlas->generation_ = 1;
    return atlas;
}

std::vector<std::uint8_t> GlyphAtlas::SaveBaked(const Deflate& deflate) {
    std::map<char32_t, const Slot*> kept;  // ordered: the file wants rising code points
    for (const auto& [codepoint, slot] : glyphs_) {
        // Missing glyphs are left out because a loaded atlas falls back to the replacement for
        // them anyway. The replacement's own entry isn't marked missing, so it is kept.
        if (!slot.glyph.missing && !Invisible(codepoint)) kept.emplace(codepoint, &slot);
    }
    BakedAtlas file;
    // Tries each ordered pair, since (left, right) and (right, left) can differ; 100 glyphs mean
    // 10,000 lookups. Kerning() adds only to kerning_, so the slot pointers in kept stay valid.
    // Zero pairs are skipped, as a lookup that finds nothing in a baked atlas gives zero.
    for (const auto& [left, a] : kept) {
        for (const auto& [right, b] : kept) {
            const float kern = Kerning(left, right);
            if (kern != 0.0f) file.kerning.push_back({left, right, kern});
        }
    }
    file.bakeSize = bakeSize_;
    file.spread = spread_;
    file.ascent = ascent_;
    file.descent = descent_;
    file.lineGap = lineGap_;
    file.size = size_;
    file.faceName = faceName_;
    const float size = static_cast<float>(size_);
    for (const auto& [codepoint, slot] : kept) {
        const Glyph& glyph = slot->glyph;
        BakedAtlas::Glyph& entry = file.glyphs.emplace_back();
        entry.codepoint = codepoint;
        entry.advance = glyph.advance;
        if (!glyph.Blank()) {  // a blank keeps its quad and bearing at zero
            // Recovers the pixel position from the texture coordinate, which also works for an
            // atlas loaded baked, where baked_ is empty. Rounding absorbs float error.
            entry.x0 = static_cast<int>(std::lround(glyph.uvMin.x * size));
            entry.y0 = static_cast<int>(std::lround(glyph.uvMin.y * size));
            entry.x1 = static_cast<int>(std::lround(glyph.uvMax.x * size));
            entry.y1 = static_cast<int>(std::lround(glyph.uvMax.y * size));
            entry.bearing = glyph.bearing;
        }
    }
    file.pixels = pixels_;
    return WriteBakedAtlas(file, deflate);
}

GlyphAtlas::~GlyphAtlas() = default;

// Tries the direct table for the first 128 code points, then the map, and bakes only when both
// miss. An ASCII pointer is null until its glyph has been added.
const Glyph& GlyphAtlas::Get(char32_t codepoint) {
    if (codepoint < ascii_.size() && ascii_[codepoint]) return *ascii_[codepoint];
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second.glyph;
    return Add(codepoint);
}

const Glyph& GlyphAtlas::Add(char32_t codepoint) {
    // An invisible character keeps this default slot: no size, no advance, and not marked missing.
    Slot slot;
    if (!Invisible(codepoint)) {
        // This reference survives the bake below: BakeGlyph inserts only into baked_, and Grow
        // updates slots in place, so the copy made when the atlas is full has current texture
        // coordinates.
        const Slot& replacement = glyphs_.at(kReplacementCharacter);
        // A baked atlas was loaded with every glyph it has: what it lacks is missing.
#ifdef UNSTACK_GLYPHS_BAKED_ONLY
        constexpr int index = 0;
#else
        const int index = font_ ? font_->GlyphIndex(codepoint) : 0;
#endif
        if (index == 0) {
            engine::Log::Warning(MissingMessage(codepoint));
            // The copy includes the replacement's glyph index, so Grow can find its position
            // again.
            slot = replacement;
            slot.glyph.missing = true;
        } else if (const Baked* baked = BakeGlyph(index)) {
            slot = SlotOf(index, *baked);
        } else {
            // Warned once per atlas rather than once per glyph.
            if (!warnedFull_) {
                engine::Log::Warning("The glyph atlas is full at " + std::to_string(size_) +
                                     " px; further glyphs use the replacement glyph");
                warnedFull_ = true;
            }
            slot = replacement;
            slot.glyph.missing = true;
        }
    }
    // Failures are stored too, so a missing code point isn't looked up or reported again.
    const Glyph& glyph = glyphs_.emplace(codepoint, slot).first->second.glyph;
    if (codepoint < ascii_.size()) ascii_[codepoint] = &glyph;
    return glyph;
}

void GlyphAtlas::Prewarm(std::string_view utf8) {
    std::size_t pos = 0;
    while (pos < utf8.size()) Get(DecodeUtf8(utf8, pos));
}

float GlyphAtlas::Kerning(char32_t left, char32_t right) {
    const std::uint64_t key = (std::uint64_t{left} << 32) | right;
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    if (!font_) return 0.0f;  // a baked atlas holds every pair that is not zero
#ifdef UNSTACK_GLYPHS_BAKED_ONLY
    return 0.0f;
#else
    const int a = font_->GlyphIndex(left);
    const int b = font_->GlyphIndex(right);
    // Index 0 is the undefined glyph, so a pair with a character the font lacks isn't kerned. The
    // zero is cached as well, which saves asking the font again.
    const float kern = a && b ? static_cast<float>(font_->KernAdvance(a, b)) * scale_ : 0.0f;
    kerning_.emplace(key, kern);
    return kern;
#endif
}

// Reading clears the flag, so only one consumer can rely on it.
bool GlyphAtlas::TakeDirty() {
    const bool was = dirty_;
    dirty_ = false;
    return was;
}

// Call after BakeGlyph, which may grow the atlas: the texture coordinates are computed from the
// current size. Needs a font for the advance.
GlyphAtlas::Slot GlyphAtlas::SlotOf(int glyphIndex, const Baked& baked) const {
    Slot slot;
    slot.glyphIndex = glyphIndex;
    slot.glyph.advance = static_cast<float>(font_->Advance(glyphIndex)) * scale_;
    slot.glyph.bearing = baked.bearing;
    slot.glyph.size = baked.size;
    SetUv(slot.glyph, baked);
    return slot;
}

// Gives the glyph's cached placement or draws it now. Null means there was no room; that isn't
// cached, so another request tries again. The pointer stays valid because baked_ elements don't
// move or get erased.
const GlyphAtlas::Baked* GlyphAtlas::BakeGlyph(int glyphIndex) {
    if (auto it = baked_.find(glyphIndex); it != baked_.end()) return &it->second;
    const DistanceField field =
        FieldOf(font_->Outline(glyphIndex, scale_), static_cast<int>(spread_), padding_);
    Baked baked;
    // A glyph without an outline takes no room in the texture and is recorded as blank.
    if (!field.texels.empty()) {
        int x = 0, y = 0;
        // The gutter is reserved on the right and below but not written, so it stays zero. Place
        // may replace pixels_ and change size_, so the copy below must come after it.
        if (!Place(field.width + kGutter, field.height + kGutter, x, y)) return nullptr;
        for (int row = 0; row < field.height; ++row) {
            std::copy_n(&field.texels[static_cast<std::size_t>(row) * field.width], field.width,
                        &pixels_[static_cast<std::size_t>(y + row) * size_ + x]);
        }
        // Trims the cell to the quad: with padding 6 and margin 4 the inset is 2, so a field 30 px
        // wide placed at x = 100 gives a quad from 102 to 128.
        const int inset = padding_ - quadMargin_;
        baked.blank = false;
        baked.x0 = x + inset;
        baked.y0 = y + inset;
        baked.x1 = x + field.width - inset;
        baked.y1 = y + field.height - inset;
        // The quad's bottom edge, turned from y down to y up: top -40, height 52 and inset 2 put
        // it 10 px below the baseline, so the bearing's y is -10.
        baked.bearing = Vec2(static_cast<float>(field.left + inset),
                             -static_cast<float>(field.top + field.height - inset));
        baked.size = Vec2(static_cast<float>(baked.x1 - baked.x0), static_cast<float>(baked.y1 - baked.y0));
        dirty_ = true;
        ++generation_;
    }
    return &baked_.emplace(glyphIndex, baked).first->second;
}

// Grows the atlas until the cell fits or the atlas is at its largest.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    while (!packer_.Place(width, height, size_, x, y)) {
        if (!Grow()) return false;
    }
    return true;
}

// Doubles the side while the limit allows: from 1024 with a limit of 2048 it grows once, then
// refuses. Old rows keep their x and y in the larger texture, so the positions in baked_ and the
// packer still hold.
bool GlyphAtlas::Grow() {
    if (size_ * 2 > maxSize_) return false;
    const int grown = size_ * 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grown) * grown, 0);
    for (int row = 0; row < size_; ++row) {
        std::copy_n(&pixels_[static_cast<std::size_t>(row) * size_], size_,
                    &pixels[static_cast<std::size_t>(row) * grown]);
    }
    pixels_ = std::move(pixels);
    // Must be set before the loop, because SetUv divides by size_.
    size_ = grown;
    // Slots are changed in place, so references returned by Get stay valid and see the new values:
    // a quad edge at pixel 512 goes from 0.5 to 0.25 when 1024 becomes 2048. Blank glyphs have no
    // coordinates to update.
    for (auto& [codepoint, slot] : glyphs_) {
        if (!slot.glyph.Blank()) SetUv(slot.glyph, baked_.at(slot.glyphIndex));
    }
    dirty_ = true;
    ++generation_;
    return true;
}

void GlyphAtlas::SetUv(Glyph& glyph, const Baked& baked) const {
    const float size = static_cast<float>(size_);
    glyph.uvMin = Vec2(static_cast<float>(baked.x0), static_cast<float>(baked.y0)) / size;
    glyph.uvMax = Vec2(static_cast<float>(baked.x1), static_cast<float>(baked.y1)) / size;
}

}  // namespace unstack::render
