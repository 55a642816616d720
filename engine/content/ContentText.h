#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace unstack::engine {

// Text taken from a content file (a member name, a path, a string value) made safe to put in a
// one-line fault: printable ASCII and well-formed UTF-8 letters stay, a backslash and a double
// quote are escaped, newlines and tabs read \n \r \t, and every other control character or byte
// that is not well-formed UTF-8 reads \xNN. So a hostile file can neither split a line nor send
// escapes to the terminal that shows it.
std::string EscapeForLine(std::string_view text);

// EscapeForLine within double quotes.
std::string QuoteForLine(std::string_view text);

// A JSON text parsed, or why not, as one line that says where: "not valid JSON: syntax error at
// line 3, column 7 (byte 41)", "the number 1e400 at line 2, column 12 (byte 30) is too large".
// Never throws. Nesting is bounded, so a deep text cannot exhaust the stack of code that walks
// the value.
struct JsonParse {
    nlohmann::json value;
    std::string fault;  // empty when `value` holds the document

    bool Ok() const { return fault.empty(); }
};

constexpr std::size_t kMaxJsonDepth = 64;

JsonParse ParseJson(std::string_view text);

class ContentSource;

// A content file as every reader of content takes it: its size checked against what its kind may
// hold before a byte is read (`maxBytes`), then parsed with bounded nesting. `fault` is one line
// that starts with the path: "settings.json: the file is 67108864 bytes, more than the 65536 this
// kind of file may hold", "sounds.json: not valid JSON: ... at line 3, column 7 (byte 41)".
struct ContentJson {
    nlohmann::json value;
    std::string fault;     // empty when `value` holds the document
    bool missing = false;  // the fault is that the file is not there

    bool Ok() const { return fault.empty(); }
};

ContentJson ReadContentJson(const ContentSource& content, std::string_view path, std::size_t maxBytes);

// "line L, column C (byte B)" for a byte offset into `text`; columns count bytes from 1.
std::string TextPosition(std::string_view text, std::size_t byte);

}  // namespace unstack::engine
