#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace unstack::render {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. Text comes from content
// files, so a malformed sequence never throws or reads past the end: each maximal invalid
// subpart (a stray, overlong, surrogate or truncated sequence) becomes one U+FFFD.
// `pos` must be below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

std::u32string DecodeUtf8(std::string_view text);

// Appends the UTF-8 form of `codepoint`; surrogates and values past U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace unstack::render
