#pragma once

#include <cstdio>
#include <string>

namespace unstack::render {

// Drawn as nothing and taking no room: controls, zero-width spaces and joiners, the byte-order mark.
constexpr bool Invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

// A code point as messages name it: "U+0041".
inline std::string CodeName(char32_t codepoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codepoint));
    return code;
}

}  // namespace unstack::render
