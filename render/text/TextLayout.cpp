#include "render/text/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "render/text/GlyphAtlas.h"
#include "render/text/Utf8.h"

namespace unstack::render {

using engine::Label;
using engine::Rect;
using engine::Vec2;
using engine::Vec4;

namespace {

constexpr float kBoldEm = 0.035f;  // how far bold thickens each side of a stroke, in ems
constexpr int kShrinkSteps = 12;   // 100 % down to 40 % in steps of 5 %
constexpr float kShrinkStep = 0.05f;
constexpr std::size_t kLongestTag = 24;

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}

// Characters that a line may break before or after without a space: ideographs, kana, hangul.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that never begin a line, and openers that never end one.
bool NeverStartsLine(char32_t c) {
    static constexpr std::u32string_view kClosers =
        U",.!?:;)]}%"
        U"，。、．：；！？）」』】》〉〕］｝〗〙〛ー々〜…‥・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮ";
    return kClosers.find(c) != std::u32string_view::npos;
}
bool NeverEndsLine(char32_t c) {
    static constexpr std::u32string_view kOpeners = U"([{（「『【《〈〔［｛〖〘〚";
    return kOpeners.find(c) != std::u32string_view::npos;
}

bool BreakBetween(char32_t before, char32_t after) {
    if (IsSpace(before) || IsSpace(after)) return false;  // spaces are break points of their own
    return (BreaksAnywhere(before) || BreaksAnywhere(after)) && !NeverStartsLine(after) &&
           !NeverEndsLine(before);
}

// One character to place, with its style, measured at the asked size (factor 1).
struct Item {
    char32_t c = 0;
    const Glyph* glyph = nullptr;
    Vec4 color{1.0f};
    float weight = 0.0f;
    float advance = 0.0f;
    float kern = 0.0f;  // with the item before, when both sit on one line
    Vec2 quadMin{0.0f}, quadMax{0.0f};
    float scale = 1.0f;                               // canvas units per bake pixel
    float ascent = 0.0f, descent = 0.0f, gap = 0.0f;  // descent as a positive depth
    bool space = false;
    bool newline = false;
    bool breakBefore = false;
    bool visible = false;
};

struct Style {
    std::vector<Vec4> colors;
    std::vector<float> sizes;
    int bold = 0;
};

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a') + 10;
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A') + 10;
    return -1;
}

bool ParseColor(std::u32string_view hex, float alpha, Vec4& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = Vec4(channels[0], channels[1], channels[2], channels[3] * alpha);
    return true;
}

bool ParseSize(std::u32string_view digits, float& out) {
    std::string ascii;
    for (char32_t c : digits) {
        if (!IsDigit(c) && c != '.') return false;
        ascii.push_back(static_cast<char>(c));
    }
    float value = 0.0f;
#ifdef __EMSCRIPTEN__
    // Emscripten's C++ library has no floating-point from_chars; the text is digits and dots
    // only, which strtof reads alike in the C locale the game never leaves.
    char* stop = nullptr;
    value = std::strtof(ascii.c_str(), &stop);
    const char* end = stop;
    const std::errc fault = stop == ascii.c_str() ? std::errc::invalid_argument : std::errc();
#else
    const auto [end, fault] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
#endif
    if (fault != std::errc() || end != ascii.data() + ascii.size() || !(value > 0.0f) ||
        !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

// Applies the tag that `body` (between '<' and '>') spells, if it is one the labels use and it
// is well formed here; false leaves it to be drawn as text.
bool ApplyTag(std::u32string_view body, const TextBox& box, Style& style) {
    if (body == U"b") {
        ++style.bold;
        return true;
    }
    if (body == U"/b") {
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (body == U"/color") {
        if (style.colors.size() <= 1) return false;
        style.colors.pop_back();
        return true;
    }
    if (body == U"/size") {
        if (style.sizes.size() <= 1) return false;
        style.sizes.pop_back();
        return true;
    }
    constexpr std::u32string_view kColor = U"color=#";
    constexpr std::u32string_view kSize = U"size=";
    if (body.starts_with(kColor)) {
        Vec4 color;
        if (!ParseColor(body.substr(kColor.size()), box.color.a, color)) return false;
        style.colors.push_back(color);
        return true;
    }
    if (body.starts_with(kSize)) {
        float size = 0.0f;
        if (!ParseSize(body.substr(kSize.size()), size)) return false;
        style.sizes.push_back(size);
        return true;
    }
    return false;
}

// Splits the text into styled items measured at the asked size.
std::vector<Item> Itemize(GlyphAtlas& atlas, std::string_view text, const TextBox& box) {
    const std::u32string chars = DecodeUtf8(text);
    const float bake = atlas.BakeSize();
    float widestDigit = 0.0f;
    for (char32_t d = '0'; d <= '9'; ++d) widestDigit = std::max(widestDigit, atlas.Get(d).advance);
    const float boldWeight = kBoldEm * bake / (2.0f * atlas.Spread());

    Style style;
    style.colors.push_back(box.color);
    style.sizes.push_back(box.fontSize);
    std::vector<Item> items;
    items.reserve(chars.size());
    const Item* previous = nullptr;  // the last item on the same paragraph, for kerning and breaks

    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i];
        if (c == '<') {
            const std::size_t close = chars.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && chars[close] == '>' && close - i - 1 <= kLongestTag &&
                ApplyTag(std::u32string_view(chars).substr(i + 1, close - i - 1), box, style)) {
                i = close;
                continue;
            }
        }
        if (c == '\r') continue;
        if (c == '\t') c = ' ';

        Item item;
        item.c = c;
        const float size = style.sizes.back();
        const float scale = size / bake;
        item.color = style.colors.back();
        item.scale = scale;
        item.ascent = atlas.Ascent() * scale;
        item.descent = -atlas.Descent() * scale;
        item.gap = atlas.LineGap() * scale;
        if (c == '\n') {
            item.newline = true;
            items.push_back(item);
            previous = nullptr;
            continue;
        }
        const Glyph& glyph = atlas.Get(c);
        if (glyph.advance == 0.0f && glyph.Blank()) continue;  // a control or zero-width mark
        item.glyph = &glyph;
        item.space = IsSpace(c);
        item.visible = !glyph.Blank();
        float advance = glyph.advance;
        float shift = 0.0f;
        if (IsDigit(c)) {
            // Tabular: counters keep their width as they tick.
            shift = (widestDigit - advance) * 0.5f;
            advance = widestDigit;
        }
        advance *= scale;
        shift *= scale;
        if (style.bold > 0) {
            item.weight = boldWeight;
            // The thickened strokes keep the gaps between letters.
            advance += 2.0f * kBoldEm * size;
            shift += kBoldEm * size;
        }
        item.advance = advance;
        item.quadMin = Vec2(glyph.bearing.x * scale + shift, glyph.bearing.y * scale);
        item.quadMax = item.quadMin + glyph.size * scale;
        if (previous) {
            if (!IsDigit(previous->c) && !IsDigit(c)) {
                item.kern = atlas.Kerning(previous->c, c) * std::min(scale, previous->scale);
            }
            item.breakBefore = BreakBetween(previous->c, c);
        }
        items.push_back(item);
        previous = &items.back();
    }
    return items;
}

struct Line {
    std::size_t begin = 0, end = 0;  // items drawn: [begin, end), trailing spaces left off
    float width = 0.0f;              // the advances' span
    float minX = 0.0f, maxX = 0.0f;  // the span and the quads together
    float ascent = 0.0f, descent = 0.0f, gap = 0.0f;
    bool ink = false;  // any quad on the line; then its extent, relative to the baseline
    float quadTop = 0.0f, quadBottom = 0.0f;
};

struct Block {
    std::vector<Line> lines;
    float top = 0.0f, bottom = 0.0f;  // ascent of the first line, descent of the last
    bool ink = false;
    float quadTop = 0.0f, quadBottom = 0.0f;  // the quads' extent, relative to the first baseline
    std::vector<float> baselines;             // relative to the first baseline
};

// A line being measured: its items so far, without the spaces at its end.
struct Measure {
    std::size_t end = 0;
    float width = 0.0f, minX = 0.0f, maxX = 0.0f;
};

// Breaks the items into lines no wider than `limit` (units of the asked size). False when a line
// needs a character break that is not allowed, or a single glyph is wider than the limit.
bool BreakLines(const std::vector<Item>& items, float limit, bool breakWords, std::vector<Line>& lines) {
    lines.clear();
    bool fits = true;
    std::size_t paragraph = 0;
    while (paragraph <= items.size()) {
        std::size_t stop = paragraph;
        while (stop < items.size() && !items[stop].newline) ++stop;
        std::size_t start = paragraph;
        bool first = true;
        for (;;) {
            if (!first) {
                while (start < stop && items[start].space) ++start;
                if (start == stop) break;
            }
            Measure line{start, 0.0f, 0.0f, 0.0f};
            Measure atBreak = line;
            std::size_t resume = stop;
            bool broken = false;
            bool wrapped = false;
            float x = 0.0f;
            for (std::size_t j = start; j < stop; ++j) {
                const Item& item = items[j];
                const float pen = j == start ? x : x + item.kern;
                if (item.space) {
                    x = pen + item.advance;
                    atBreak = line;
                    resume = j + 1;
                    broken = true;
                    continue;
                }
                if (j > start && item.breakBefore) {
                    atBreak = line;
                    resume = j;
                    broken = true;
                }
                const float right = pen + item.advance;
                const float minX = std::min(line.minX, item.visible ? pen + item.quadMin.x : 0.0f);
                const float maxX = std::max({line.maxX, right, item.visible ? pen + item.quadMax.x : 0.0f});
                if (maxX - minX > limit && line.end > start) {
                    if (broken && atBreak.end > start) {
                        line = atBreak;
                    } else {
                        if (!breakWords) fits = false;
                        resume = j;  // a character break inside a word too wide for the box
                    }
                    wrapped = true;
                    break;
                }
                if (maxX - minX > limit) fits = false;  // one glyph alone is wider than the box
                x = right;
                line = {j + 1, right, minX, maxX};
            }
            if (!wrapped) resume = stop;
            Line out;
            out.begin = start;
            out.end = line.end;
            out.width = line.width;
            out.minX = line.minX;
            out.maxX = line.maxX;
            // The line's height comes from every size on it; an empty line takes the size at its
            // line break (the one before it, for a last line that is empty).
            std::size_t from = start;
            std::size_t to = std::min(std::max(resume, start + 1), items.size());
            if (from >= to && from > 0) --from;
            for (std::size_t j = from; j < to; ++j) {
                const Item& item = items[j];
                out.ascent = std::max(out.ascent, item.ascent);
                out.descent = std::max(out.descent, item.descent);
                out.gap = std::max(out.gap, item.gap);
                if (item.visible && j < line.end) {
                    out.quadTop = out.ink ? std::max(out.quadTop, item.quadMax.y) : item.quadMax.y;
                    out.quadBottom = out.ink ? std::min(out.quadBottom, item.quadMin.y) : item.quadMin.y;
                    out.ink = true;
                }
            }
            lines.push_back(out);
            if (!fits && !breakWords) return false;
            if (resume >= stop) break;
            start = resume;
            first = false;
        }
        paragraph = stop + 1;
    }
    return fits;
}

void Stack(Block& block) {
    block.baselines.clear();
    block.ink = false;
    float baseline = 0.0f;
    for (std::size_t k = 0; k < block.lines.size(); ++k) {
        const Line& line = block.lines[k];
        if (k > 0) {
            const Line& above = block.lines[k - 1];
            baseline -= above.descent + above.gap + line.ascent;
        }
        block.baselines.push_back(baseline);
        if (!line.ink) continue;
        block.quadTop =
            block.ink ? std::max(block.quadTop, baseline + line.quadTop) : baseline + line.quadTop;
        block.quadBottom =
            block.ink ? std::min(block.quadBottom, baseline + line.quadBottom) : baseline + line.quadBottom;
        block.ink = true;
    }
    block.top = block.lines.empty() ? 0.0f : block.lines.front().ascent;
    block.bottom = block.lines.empty() ? 0.0f : block.baselines.back() - block.lines.back().descent;
}

// What must fit is what is drawn: the font's ascent and descent leave room that stays empty.
float Height(const Block& block) {
    return block.ink ? block.quadTop - block.quadBottom : 0.0f;
}

TextLayoutResult Emit(const std::vector<Item>& items, const Block& block, float factor, const TextBox& box,
                      bool clip) {
    TextLayoutResult result;
    result.fontSize = box.fontSize * factor;
    const Rect& rect = box.rect;
    const float eps = 1e-6f * std::max({1.0f, rect.Width(), rect.Height()});

    // The block's ascent-to-descent extent is what aligns; the quads only nudge it inside.
    float baseline = 0.0f;
    switch (box.v) {
        case Label::VerticalAlignment::Top:
            baseline = rect.max.y - block.top * factor;
            break;
        case Label::VerticalAlignment::Bottom:
            baseline = rect.min.y - block.bottom * factor;
            break;
        case Label::VerticalAlignment::Middle:
            baseline = rect.Center().y - (block.top + block.bottom) * 0.5f * factor;
            break;
    }
    if (block.ink) {
        const float top = block.quadTop * factor;
        const float bottom = block.quadBottom * factor;
        if (top - bottom > rect.Height() + eps) {
            // Too tall even so (only when nothing fits): the first lines show.
            const Line& first = block.lines.front();
            baseline = rect.max.y - std::max(first.ascent, first.ink ? first.quadTop : 0.0f) * factor;
        } else {
            if (baseline + top > rect.max.y) baseline = rect.max.y - top;
            if (baseline + bottom < rect.min.y) baseline = rect.min.y - bottom;
        }
    }

    bool anyLine = false;
    for (std::size_t k = 0; k < block.lines.size(); ++k) {
        const Line& line = block.lines[k];
        // Positions sum in units of the asked size, as they were measured, and scale last: the
        // quads then meet the box's edges exactly.
        const float lineY = block.baselines[k];
        const float y = baseline + lineY * factor;
        float x = 0.0f;
        switch (box.h) {
            case Label::HorizontalAlignment::Left:
                x = rect.min.x;
                break;
            case Label::HorizontalAlignment::Right:
                x = rect.max.x - line.width * factor;
                break;
            case Label::HorizontalAlignment::Center:
                x = rect.Center().x - line.width * factor * 0.5f;
                break;
        }
        if (x + line.maxX * factor > rect.max.x) x = rect.max.x - line.maxX * factor;
        if (x + line.minX * factor < rect.min.x) x = rect.min.x - line.minX * factor;  // its start shows

        if (clip && line.ink &&
            (baseline + (lineY + line.quadTop) * factor > rect.max.y + eps ||
             baseline + (lineY + line.quadBottom) * factor < rect.min.y - eps)) {
            continue;
        }
        const Rect span{{x, y - line.descent * factor}, {x + line.width * factor, y + line.ascent * factor}};
        if (!anyLine) {
            result.bounds = span;
            anyLine = true;
        } else {
            result.bounds.min = glm::min(result.bounds.min, span.min);
            result.bounds.max = glm::max(result.bounds.max, span.max);
        }
        float pen = 0.0f;
        for (std::size_t j = line.begin; j < line.end; ++j) {
            const Item& item = items[j];
            if (j > line.begin) pen += item.kern;
            if (item.visible) {
                GlyphQuad quad;
                quad.min = Vec2(x, baseline) + (Vec2(pen, lineY) + item.quadMin) * factor;
                quad.max = Vec2(x, baseline) + (Vec2(pen, lineY) + item.quadMax) * factor;
                quad.uvMin = item.glyph->uvMin;
                quad.uvMax = item.glyph->uvMax;
                quad.color = item.color;
                quad.weight = item.weight;
                const bool inside = quad.min.x >= rect.min.x - eps && quad.max.x <= rect.max.x + eps &&
                                    quad.min.y >= rect.min.y - eps && quad.max.y <= rect.max.y + eps;
                if (inside || !clip) result.quads.push_back(quad);
            }
            pen += item.advance;
        }
    }
    if (!anyLine) result.bounds = Rect{rect.Center(), rect.Center()};
    if (clip) {
        result.bounds.min = glm::max(result.bounds.min, rect.min);
        result.bounds.max = glm::min(result.bounds.max, rect.max);
    }
    return result;
}

}  // namespace

TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, const TextBox& box) {
    TextLayoutResult result;
    result.bounds = Rect{box.rect.Center(), box.rect.Center()};
    result.fontSize = box.fontSize;
    if (text.empty() || !(box.fontSize > 0.0f)) return result;

    const std::vector<Item> items = Itemize(atlas, text, box);
    const float width = box.rect.Width();
    const float height = box.rect.Height();
    const float eps = 1e-6f * std::max({1.0f, width, height});

    // Whole words first, at any size down to the smallest; then words broken by character.
    Block block;
    for (bool breakWords : {false, true}) {
        for (int step = 0; step <= kShrinkSteps; ++step) {
            const float factor = 1.0f - kShrinkStep * static_cast<float>(step);
            if (!BreakLines(items, (width + eps) / factor, breakWords, block.lines)) continue;
            Stack(block);
            if (Height(block) * factor <= height + eps) return Emit(items, block, factor, box, false);
        }
    }
    // Nothing fits even at the smallest size: draw what lies inside the box.
    const float smallest = 1.0f - kShrinkStep * static_cast<float>(kShrinkSteps);
    BreakLines(items, (width + eps) / smallest, true, block.lines);
    Stack(block);
    return Emit(items, block, smallest, box, true);
}

}  // namespace unstack::render
