/*
 * Converts between UTF-8 bytes and code points. The single-step decoder advances a shared position
 * and is the core of the whole-string decoder, which calls it until the text is used up. Bad input
 * in either direction turns into the replacement character, so callers have no error to handle.
 */
#include "render/text/Utf8.h"

#include <cstdint>

namespace unstack::render {

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    // Plain char may be signed, so without the cast a byte such as 0xE2 would turn negative and
    // fail the range checks below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos++);
    if (lead < 0x80) return lead;

    // The well-formed sequences: the lead fixes the length and the range of the second byte,
    // which is what rules out overlongs, surrogates and values past U+10FFFF.
    int length = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        // After E0 a second byte below A0 would encode a value under 0x800, which fits in two
        // bytes.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return kReplacementCharacter;  // a stray continuation byte or a lead that never starts one
    }

    for (int i = 1; i < length; ++i) {
        if (pos >= text.size()) return kReplacementCharacter;
        const std::uint8_t next = byte(pos);
        // `pos` stays on the rejected byte: E2 82 41 gives one U+FFFD, then 'A'.
        if (next < low || next > high) return kReplacementCharacter;  // the next byte starts afresh
        // Only the second byte has a narrowed range.
        low = 0x80;
        high = 0xBF;
        value = (value << 6) | (next & 0x3Fu);
        ++pos;
    }
    return value;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this is always enough room.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out.push_back(DecodeUtf8(text, pos));
    return out;
}

void AppendUtf8(std::string& out, char32_t codepoint) {
    if ((codepoint >= 0xD800 && codepoint <= 0xDFFF) || codepoint > 0x10FFFF)
        codepoint = kReplacementCharacter;
    const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (codepoint < 0x80) {
        put(codepoint);
    } else if (codepoint < 0x800) {
        put(0xC0 | (codepoint >> 6));
        put(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        put(0xE0 | (codepoint >> 12));
        put(0x80 | ((codepoint >> 6) & 0x3F));
        put(0x80 | (codepoint & 0x3F));
    } else {
        put(0xF0 | (codepoint >> 18));
        put(0x80 | ((codepoint >> 12) & 0x3F));
        put(0x80 | ((codepoint >> 6) & 0x3F));
        put(0x80 | (codepoint & 0x3F));
    }
}

}  // namespace unstack::render
