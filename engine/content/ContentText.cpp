/*
 * Turns content text into JSON values or one-line faults. ReadContentJson fetches the text through
 * its source under a size limit and hands it to ParseJson, which feeds a SAX parse into Builder.
 * Builder grows the document and records why and where it stopped; ParseJson adds the line and
 * column, and ReadContentJson puts the path in front. Faults travel as strings in the results, and
 * a result with a fault carries a null value.
 */
#include "engine/content/ContentText.h"

#include <algorithm>
#include <utility>

#include "engine/content/ContentSource.h"

namespace unstack::engine {
namespace {

void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
}

// The length of the well-formed UTF-8 sequence at `i` that is not a control character nor a
// line or paragraph separator, or 0.
std::size_t PrintableSequence(std::string_view text, std::size_t i) {
    // Plain char may be signed, so the byte is made unsigned before the range tests. C0, C1 and F5
    // upwards start no valid sequence, and a stray continuation byte (80 to BF) is refused here
    // too.
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before the loop reads past it.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0u) != 0x80u) return 0;
        // Each continuation byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
        code = code << 6 | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well formed.
    const std::uint32_t least = length == 2 ? 0x80u : length == 3 ? 0x800u : 0x10000u;
    if (code < least || (code >= 0xD800u && code <= 0xDFFFu) || code > 0x10FFFFu) return 0;
    // C1 controls and the Unicode line breaks would still move or reset a terminal's line.
    if (code <= 0x9Fu || code == 0x2028u || code == 0x2029u) return 0;
    return length;
}

// The DOM builder of the JSON library, stopping at the first fault with its byte offset, and at
// a nesting deeper than kMaxJsonDepth.
class Builder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<nlohmann::json>;
    // With false the base does not throw on errors; a callback's false return ends the parse
    // instead.
    explicit Builder(nlohmann::json& document) : Base(document, false) {}

    // Deeper runs first, so a container past the limit is never opened in the document.
    bool start_object(std::size_t elements) { return Deeper() && Base::start_object(elements); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t elements) { return Deeper() && Base::start_array(elements); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }

    // A template because the parser passes different exception types; it hides the base's handler.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        failed_ = true;
        // The library counts the bytes read so far, the faulty token's included.
        position_ = position > 0 ? position - 1 : 0;
        if (error.id == 406) {
            // Point at the number's first byte, which is where a reader looks.
            position_ = position >= token.size() ? position - token.size() : 0;
            // The library's only out-of-range fault while parsing: a number past a double.
            reason_ = "the number " + QuoteForLine(token.substr(0, 40)) + " is too large";
        } else {
            reason_ = "not valid JSON: syntax error";
        }
        return false;
    }

    bool failed_ = false;
    std::size_t position_ = 0;
    std::string reason_;
    bool tooDeep_ = false;

private:
    // The 64th nested container still passes; the 65th sets the flag and stops the parse.
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }
    std::size_t depth_ = 0;
};

}  // namespace

std::string EscapeForLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = PrintableSequence(text, i); length != 0) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                // Only the one bad byte is escaped and decoding resumes at the next, so C3
                // followed by 'A' reads \xc3A.
                AppendHex(out, c);
                ++i;
            }
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            // Doubling the backslash keeps a literal backslash and n in the text distinct from an
            // escaped newline.
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    AppendHex(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    return out;
}

std::string QuoteForLine(std::string_view text) {
    return "\"" + EscapeForLine(text) + "\"";
}

std::string TextPosition(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1) + " (byte " +
           std::to_string(byte) + ")";
}

JsonParse ParseJson(std::string_view text) {
    JsonParse result;
    Builder builder(result.value);
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    // Tested first because a refused container ends the parse without calling parse_error, leaving
    // no reason or position to report.
    if (builder.tooDeep_) {
        result.fault = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } else if (!ok || builder.failed_) {
        const std::size_t byte = builder.position_;
        result.fault = builder.reason_.empty() ? std::string("not valid JSON") : builder.reason_;
        result.fault += " at " + TextPosition(text, byte);
    }
    // The builder fills the value as it reads, so a failed parse may leave part of a document
    // behind.
    if (!result.Ok()) result.value = nullptr;
    return result;
}

ContentJson ReadContentJson(const ContentSource& content, std::string_view path, std::size_t maxBytes) {
    ContentJson result;
    const std::string where = std::string(path) + ": ";
    const ContentRead read = content.ReadBounded(path, maxBytes);
    if (!read.text) {
        // The flag depends on the source returning exactly the kMissing text; any other wording
        // counts as a different fault and is passed on unchanged.
        result.missing = read.fault == ContentSource::kMissing;
        result.fault = where + (result.missing ? std::string("the file is missing") : read.fault);
        return result;
    }
    JsonParse parsed = ParseJson(*read.text);
    if (!parsed.Ok()) {
        result.fault = where + parsed.fault;
        return result;
    }
    result.value = std::move(parsed.value);
    return result;
}

}  // namespace unstack::engine
