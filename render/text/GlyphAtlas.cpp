#include "render/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "render/text/Utf8.h"

namespace unstack::render {

using engine::Vec2;

struct GlyphAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

constexpr float kBakeSize = 48.0f;
constexpr int kSpread = 6;          // distance (px) from the outline to a texel of 0 or 255
constexpr int kPadding = 6;         // field kept around the ink in a cell
constexpr int kQuadMargin = 4;      // field inside the quad: room for bold, shadows and the edge's smoothing
constexpr int kGutter = 1;          // between cells
constexpr float kFlatness = 0.03f;  // largest distance (px) of a flattened curve from the true one
// Past any real font: such a file is refused rather than read into memory.
constexpr std::uintmax_t kLargestFont = std::uintmax_t{256} << 20;

std::uint32_t ReadU32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

// stb_truetype trusts the file; check that the face's table directory and tables lie inside it,
// so a truncated or foreign file is refused rather than read past its end.
bool TablesInside(const std::vector<unsigned char>& data, std::size_t offset) {
    const std::size_t size = data.size();
    if (offset > size || size - offset < 12) return false;
    const std::size_t tables = ReadU16(&data[offset + 4]);
    if ((size - offset - 12) / 16 < tables) return false;
    for (std::size_t i = 0; i < tables; ++i) {
        const unsigned char* record = &data[offset + 12 + 16 * i];
        const std::size_t start = ReadU32(record + 8);
        const std::size_t length = ReadU32(record + 12);
        if (start > size || length > size - start) return false;
    }
    return true;
}

// The face's full name from the name table, ASCII only (that is all the face choice needs).
std::string NameOf(const stbtt_fontinfo& font) {
    std::string name;
    int length = 0;
    if (const char* text = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT,
                                                   STBTT_MS_EID_UNICODE_BMP, STBTT_MS_LANG_ENGLISH, 4)) {
        for (int i = 0; i + 1 < length; i += 2) {
            if (text[i] == 0 && static_cast<unsigned char>(text[i + 1]) < 0x80) name.push_back(text[i + 1]);
        }
    } else if (const char* mac = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MAC,
                                                         STBTT_MAC_EID_ROMAN, STBTT_MAC_LANG_ENGLISH, 4)) {
        name.assign(mac, static_cast<std::size_t>(length));
    }
    return name;
}

bool NamesSimplifiedChinese(std::string_view name) {
    std::size_t pos = 0;
    while (pos < name.size()) {
        const std::size_t end = std::min(name.find_first_of(" -_", pos), name.size());
        if (name.substr(pos, end - pos) == "SC") return true;
        pos = end + 1;
    }
    return false;
}

// Drawn as nothing and taking no room: controls, zero-width spaces and joiners, the byte-order mark.
bool Invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

struct Segment {
    Vec2 a, b;
};

// The outline in bake pixels (y down), curves flattened to within kFlatness.
std::vector<Segment> Outline(const stbtt_fontinfo& font, int glyph, float scale) {
    std::vector<Segment> segments;
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetGlyphShape(&font, glyph, &vertices);
    const auto at = [scale](int x, int y) {
        return Vec2(static_cast<float>(x) * scale, -static_cast<float>(y) * scale);
    };
    const auto add = [&](Vec2 a, Vec2 b) {
        if (a != b) segments.push_back({a, b});
    };
    const auto steps = [](float bend) {
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / kFlatness))), 1, 64);
    };
    Vec2 start(0.0f), pen(0.0f);
    bool open = false;
    for (int i = 0; i < count; ++i) {
        const stbtt_vertex& v = vertices[i];
        const Vec2 to = at(v.x, v.y);
        switch (v.type) {
            case STBTT_vmove:
                if (open) add(pen, start);
                start = pen = to;
                open = true;
                break;
            case STBTT_vline:
                add(pen, to);
                pen = to;
                break;
            case STBTT_vcurve: {
                const Vec2 c = at(v.cx, v.cy);
                const int n = steps(glm::length(pen - 2.0f * c + to) * 0.25f);
                Vec2 previous = pen;
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    const float u = 1.0f - t;
                    const Vec2 p = u * u * pen + 2.0f * u * t * c + t * t * to;
                    add(previous, p);
                    previous = p;
                }
                pen = to;
                break;
            }
            case STBTT_vcubic: {
                const Vec2 c1 = at(v.cx, v.cy);
                const Vec2 c2 = at(v.cx1, v.cy1);
                const float bend =
                    std::max(glm::length(pen - 2.0f * c1 + c2), glm::length(c1 - 2.0f * c2 + to));
                const int n = steps(bend * 0.75f);
                Vec2 previous = pen;
                for (int k = 1; k <= n; ++k) {
                    const float t = static_cast<float>(k) / static_cast<float>(n);
                    const float u = 1.0f - t;
                    const Vec2 p =
                        u * u * u * pen + 3.0f * u * u * t * c1 + 3.0f * u * t * t * c2 + t * t * t * to;
                    add(previous, p);
                    previous = p;
                }
                pen = to;
                break;
            }
            default:
                break;
        }
    }
    if (open) add(pen, start);
    stbtt_FreeShape(&font, vertices);
    return segments;
}

struct Field {
    int left = 0, top = 0;  // bitmap origin relative to the pen, pixels, y down
    int width = 0, height = 0;
    std::vector<std::uint8_t> texels;
};

// The signed distance field of an outline: exact distances to the flattened outline, inside by
// the non-zero rule. Each segment only touches the pixels within the spread of it.
Field DistanceField(const std::vector<Segment>& segments) {
    Field field;
    if (segments.empty()) return field;
    Vec2 lo = segments.front().a, hi = lo;
    for (const Segment& s : segments) {
        lo = glm::min(lo, glm::min(s.a, s.b));
        hi = glm::max(hi, glm::max(s.a, s.b));
    }
    field.left = static_cast<int>(std::floor(lo.x)) - kPadding;
    field.top = static_cast<int>(std::floor(lo.y)) - kPadding;
    field.width = static_cast<int>(std::ceil(hi.x)) + kPadding - field.left;
    field.height = static_cast<int>(std::ceil(hi.y)) + kPadding - field.top;
    const int w = field.width, h = field.height;
    const Vec2 origin(static_cast<float>(field.left) + 0.5f, static_cast<float>(field.top) + 0.5f);

    const float spread = static_cast<float>(kSpread);
    std::vector<float> nearest(static_cast<std::size_t>(w) * h, spread * spread);
    for (const Segment& s : segments) {
        const Vec2 a = s.a - origin;
        const Vec2 d = s.b - s.a;
        const float inverse = 1.0f / glm::dot(d, d);
        const Vec2 from = glm::min(s.a, s.b) - origin - spread;
        const Vec2 to = glm::max(s.a, s.b) - origin + spread;
        const int x0 = std::max(0, static_cast<int>(std::floor(from.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(from.y)));
        const int x1 = std::min(w - 1, static_cast<int>(std::ceil(to.x)));
        const int y1 = std::min(h - 1, static_cast<int>(std::ceil(to.y)));
        for (int y = y0; y <= y1; ++y) {
            float* row = &nearest[static_cast<std::size_t>(y) * w];
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p = Vec2(static_cast<float>(x), static_cast<float>(y)) - a;
                const float t = std::clamp(glm::dot(p, d) * inverse, 0.0f, 1.0f);
                const Vec2 off = p - d * t;
                row[x] = std::min(row[x], glm::dot(off, off));
            }
        }
    }

    field.texels.resize(nearest.size());
    struct Crossing {
        float x;
        int direction;
    };
    std::vector<Crossing> crossings;
    const float gain = 127.5f / spread;
    for (int y = 0; y < h; ++y) {
        const float cy = origin.y + static_cast<float>(y);
        crossings.clear();
        for (const Segment& s : segments) {
            const bool down = s.a.y <= cy && cy < s.b.y;
            const bool up = s.b.y <= cy && cy < s.a.y;
            if (!down && !up) continue;
            const float t = (cy - s.a.y) / (s.b.y - s.a.y);
            crossings.push_back({s.a.x + t * (s.b.x - s.a.x), down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        std::size_t next = 0;
        int winding = 0;
        for (int x = 0; x < w; ++x) {
            const float cx = origin.x + static_cast<float>(x);
            while (next < crossings.size() && crossings[next].x < cx) winding += crossings[next++].direction;
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            const float distance = std::sqrt(nearest[i]);
            const float value = 127.5f + (winding != 0 ? distance : -distance) * gain;
            field.texels[i] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return field;
}

std::string MissingMessage(char32_t codepoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
    std::string text = "Missing glyph ";
    text += code;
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
    auto font = std::make_unique<Font>();
    {
        std::error_code fault;
        if (!std::filesystem::is_regular_file(fontFile, fault)) {
            error = "cannot open " + fontFile;
            return nullptr;
        }
        const std::uintmax_t length = std::filesystem::file_size(fontFile, fault);
        if (fault || length > kLargestFont) {
            error = "cannot read " + fontFile;
            return nullptr;
        }
        std::ifstream in(fontFile, std::ios::binary);
        font->data.resize(static_cast<std::size_t>(length));
        if (!in ||
            !in.read(reinterpret_cast<char*>(font->data.data()), static_cast<std::streamsize>(length))) {
            error = "cannot read " + fontFile;
            return nullptr;
        }
    }
    const std::vector<unsigned char>& data = font->data;
    const bool collection = data.size() >= 12 && std::equal(data.begin(), data.begin() + 4, "ttcf");
    int faces = data.size() >= 12 ? stbtt_GetNumberOfFonts(data.data()) : 0;
    if (collection && (data.size() - 12) / 4 < static_cast<std::size_t>(std::max(faces, 0))) faces = 0;
    if (faces <= 0) {
        error = fontFile + " is not a TrueType or OpenType font";
        return nullptr;
    }

    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    int chosen = -1;
    for (int face = 0; face < faces; ++face) {
        const int offset = stbtt_GetFontOffsetForIndex(data.data(), face);
        stbtt_fontinfo info{};
        if (offset < 0 || !TablesInside(data, static_cast<std::size_t>(offset)) ||
            !stbtt_InitFont(&info, data.data(), offset)) {
            continue;
        }
        const std::string name = NameOf(info);
        if (chosen < 0 || NamesSimplifiedChinese(name)) {
            chosen = face;
            font->info = info;
            atlas->faceName_ = name;
        }
        if (NamesSimplifiedChinese(name)) break;
    }
    if (chosen < 0) {
        error = fontFile + " is not a TrueType or OpenType font";
        return nullptr;
    }

    atlas->font_ = std::move(font);
    const stbtt_fontinfo& info = atlas->font_->info;
    atlas->bakeSize_ = kBakeSize;
    atlas->spread_ = static_cast<float>(kSpread);
    atlas->scale_ = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * atlas->scale_;
    atlas->descent_ = static_cast<float>(descent) * atlas->scale_;
    atlas->lineGap_ = static_cast<float>(gap) * atlas->scale_;

    atlas->size_ = std::max(options.initialSize, 16);
    atlas->maxSize_ = std::max(options.maxSize, atlas->size_);
    atlas->pixels_.assign(static_cast<std::size_t>(atlas->size_) * atlas->size_, 0);

    // The stand-in for what the font lacks: its own replacement character, else '?', else the
    // undefined glyph; always something with ink, never a blank.
    int replacementIndex = 0;  // the undefined glyph, when nothing better has ink
    for (int codepoint : {0xFFFD, int{'?'}}) {
        const int index = stbtt_FindGlyphIndex(&info, codepoint);
        if (index != 0 && !stbtt_IsGlyphEmpty(&info, index)) {
            replacementIndex = index;
            break;
        }
    }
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
    Slot slot;
    slot.glyphIndex = atlas->replacementIndex_;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, slot.glyphIndex, &advance, &bearing);
    slot.glyph.advance = static_cast<float>(advance) * atlas->scale_;
    slot.glyph.bearing = replacement->bearing;
    slot.glyph.size = replacement->size;
    atlas->SetUv(slot.glyph, *replacement);
    atlas->glyphs_.emplace(kReplacementCharacter, slot);
    return atlas;
}

GlyphAtlas::~GlyphAtlas() = default;

const Glyph& GlyphAtlas::Get(char32_t codepoint) {
    if (codepoint < ascii_.size() && ascii_[codepoint]) return *ascii_[codepoint];
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return it->second.glyph;
    return Add(codepoint);
}

const Glyph& GlyphAtlas::Add(char32_t codepoint) {
    const stbtt_fontinfo& info = font_->info;
    Slot slot;
    if (!Invisible(codepoint)) {
        const Slot& replacement = glyphs_.at(kReplacementCharacter);
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        if (index == 0) {
            engine::Log::Warning(MissingMessage(codepoint));
            slot = replacement;
            slot.glyph.missing = true;
        } else if (const Baked* baked = BakeGlyph(index)) {
            slot.glyphIndex = index;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
            slot.glyph.advance = static_cast<float>(advance) * scale_;
            slot.glyph.bearing = baked->bearing;
            slot.glyph.size = baked->size;
            SetUv(slot.glyph, *baked);
        } else {
            if (!warnedFull_) {
                engine::Log::Warning("The glyph atlas is full at " + std::to_string(size_) +
                                     " px; further glyphs use the replacement glyph");
                warnedFull_ = true;
            }
            slot = replacement;
            slot.glyph.missing = true;
        }
    }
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
    const stbtt_fontinfo& info = font_->info;
    const int a = stbtt_FindGlyphIndex(&info, static_cast<int>(left));
    const int b = stbtt_FindGlyphIndex(&info, static_cast<int>(right));
    const float kern = a && b ? static_cast<float>(stbtt_GetGlyphKernAdvance(&info, a, b)) * scale_ : 0.0f;
    kerning_.emplace(key, kern);
    return kern;
}

bool GlyphAtlas::TakeDirty() {
    const bool was = dirty_;
    dirty_ = false;
    return was;
}

const GlyphAtlas::Baked* GlyphAtlas::BakeGlyph(int glyphIndex) {
    if (auto it = baked_.find(glyphIndex); it != baked_.end()) return &it->second;
    const Field field = DistanceField(Outline(font_->info, glyphIndex, scale_));
    Baked baked;
    if (!field.texels.empty()) {
        int x = 0, y = 0;
        if (!Place(field.width + kGutter, field.height + kGutter, x, y)) return nullptr;
        for (int row = 0; row < field.height; ++row) {
            std::copy_n(&field.texels[static_cast<std::size_t>(row) * field.width], field.width,
                        &pixels_[static_cast<std::size_t>(y + row) * size_ + x]);
        }
        constexpr int inset = kPadding - kQuadMargin;
        baked.blank = false;
        baked.x0 = x + inset;
        baked.y0 = y + inset;
        baked.x1 = x + field.width - inset;
        baked.y1 = y + field.height - inset;
        baked.bearing = Vec2(static_cast<float>(field.left + inset),
                             -static_cast<float>(field.top + field.height - inset));
        baked.size = Vec2(static_cast<float>(baked.x1 - baked.x0), static_cast<float>(baked.y1 - baked.y0));
        dirty_ = true;
        ++generation_;
    }
    return &baked_.emplace(glyphIndex, baked).first->second;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    for (;;) {
        // The shelf that wastes least height, unless a new shelf would waste less.
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves_) {
            if (shelf.height >= height && shelf.x + width <= size_ &&
                (!best || shelf.height < best->height)) {
                best = &shelf;
            }
        }
        const bool roomBelow = nextShelfY_ + height <= size_ && width <= size_;
        if (best && (best->height - height <= height / 4 || !roomBelow)) {
            x = best->x;
            y = best->y;
            best->x += width;
            return true;
        }
        if (roomBelow) {
            shelves_.push_back({nextShelfY_, height, width});
            x = 0;
            y = nextShelfY_;
            nextShelfY_ += height;
            return true;
        }
        if (!Grow()) return false;
    }
}

bool GlyphAtlas::Grow() {
    if (size_ * 2 > maxSize_) return false;
    const int grown = size_ * 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(grown) * grown, 0);
    for (int row = 0; row < size_; ++row) {
        std::copy_n(&pixels_[static_cast<std::size_t>(row) * size_], size_,
                    &pixels[static_cast<std::size_t>(row) * grown]);
    }
    pixels_ = std::move(pixels);
    size_ = grown;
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
