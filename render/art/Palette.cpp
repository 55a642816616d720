/*
 * Turns a JSON text into named colour looks and finds them by name, with a default look for names
 * it lacks. Loading is all or nothing: the helpers throw a Fault that says where the text went
 * wrong, Parse catches it, and the caller gets either a fully checked palette or the built-in one
 * with an error text. Lookups leave the looks alone and only record which unknown names have been
 * reported. The contrast calculation stands apart and uses no palette state.
 */
#include "render/art/Palette.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"
#include "engine/core/Log.h"

namespace unstack::render {

using engine::Vec4;
using nlohmann::json;

namespace {

constexpr std::string_view kDefault = "default";

// Used until a file says otherwise, and when it cannot be read.
const MaterialLook kBuiltInMaterial{
    {1.0f, 0.71f, 0.28f, 1.0f}, {0.16f, 0.14f, 0.25f, 1.0f}, {0.85f, 0.51f, 0.17f, 1.0f}};
const BackgroundLook kBuiltInBackground{
    {0.66f, 0.85f, 1.0f, 1.0f}, {0.92f, 0.96f, 1.0f, 1.0f}, {1.0f, 0.54f, 0.36f, 1.0f}};

// A reason the file cannot be used; caught inside Parse and turned into its error text.
struct Fault {
    std::string text;
};

using engine::EscapeForLine;
using engine::QuoteForLine;

// A value as the fault shows it: numbers as written, strings escaped and short, the rest by kind.
std::string Found(const json& value) {
    if (value.is_number() || value.is_boolean() || value.is_null()) return value.dump();
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // The limit counts raw bytes before escaping, so the quoted form may come out longer than
        // 40.
        return text.size() <= 40 ? QuoteForLine(text)
                                 : "a string of " + std::to_string(text.size()) + " bytes";
    }
    return std::string(value.type_name());
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Throws unless the value is exactly '#' and six hex digits of either case. "#FF8000" gives
// 255/255 = 1, (8 * 16 + 0)/255 = about 0.502, and 0; alpha stays 1, as the format has no digits
// for it.
Vec4 Colour(const json& value, const std::string& where) {
    if (!value.is_string())
        throw Fault{where + ": expected a colour string like \"#RRGGBB\", found " + Found(value)};
    const std::string& text = value.get_ref<const std::string&>();
    // The length is settled before any digit is read: the loop runs only while `ok` holds, so the
    // highest index used, 6, is within the text.
    bool ok = text.size() == 7 && text[0] == '#';
    Vec4 colour(1.0f);
    for (std::size_t i = 0; ok && i < 3; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        ok = high >= 0 && low >= 0;
        // With a bad digit this stores a meaningless number, but `ok` is then false, which ends
        // the loop and leads to the throw below.
        colour[static_cast<int>(i)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    if (!ok) throw Fault{where + ": " + Found(value) + " is not a colour like \"#RRGGBB\""};
    return colour;
}

// Reads an entry with exactly the named colour fields, in order, into `out`.
template <std::size_t N>
void Colours(const json& entry, const std::string& where, const char* const (&fields)[N],
             Vec4* const (&out)[N]) {
    if (!entry.is_object()) throw Fault{where + ": expected an object of colours, found " + Found(entry)};
    // Names and targets are paired by position, and the shared N makes the compiler reject lists
    // of different lengths. Required fields come first, so "arow" written for "arrow" is reported
    // as a missing "arrow", not as an unknown field.
    for (std::size_t i = 0; i < N; ++i) {
        const auto it = entry.find(fields[i]);
        if (it == entry.end()) throw Fault{where + ": missing \"" + fields[i] + "\""};
        *out[i] = Colour(*it, where + "." + fields[i]);
    }
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* field : fields) known = known || key == field;
        if (!known) throw Fault{where + ": unknown field " + QuoteForLine(key)};
    }
}

// The reference points into `root`, so it must not outlive the parsed document. Insisting on the
// default entry here is what lets Parse look it up later without a check.
const json& Section(const json& root, const char* name) {
    const auto it = root.find(name);
    if (it == root.end()) throw Fault{std::string("missing \"") + name + "\""};
    if (!it->is_object()) throw Fault{std::string("\"") + name + "\" must be an object of named looks"};
    if (it->find(kDefault) == it->end())
        throw Fault{std::string("\"") + name + "\" has no \"default\" entry"};
    return *it;
}

// Relative luminance: each sRGB channel is made linear, then weighted by how bright it appears.
// The weights add up to 1, so black gives 0 and white 1; alpha is ignored.
double Luminance(Vec4 c) {
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

}  // namespace

Palette::Palette() : defaultMaterial_(kBuiltInMaterial), defaultBackground_(kBuiltInBackground) {}

Palette Palette::Parse(const std::string& jsonText, std::string& error) {
    error.clear();
    if (jsonText.size() > kMaxTextBytes) {
        error = engine::ContentSource::TooLarge(jsonText.size(), kMaxTextBytes);
        return Palette();
    }
    engine::JsonParse parsed = engine::ParseJson(jsonText);
    if (!parsed.Ok()) {
        error = std::move(parsed.fault);
        return Palette();
    }
    try {
        const json& root = parsed.value;
        if (!root.is_object())
            throw Fault{"the palette must be a JSON object, found " + std::string(root.type_name())};
        // Runs before either section is read, so a misspelt "material" is reported as unknown
        // rather than as a missing "materials".
        for (const auto& [key, value] : root.items()) {
            if (key != "materials" && key != "backgrounds")
                throw Fault{"unknown section " + QuoteForLine(key)};
        }
        // Filled locally and returned only once everything has passed; a throw halfway drops it,
        // so no partly loaded palette gets out.
        Palette palette;
        for (const auto& [name, entry] : Section(root, "materials").items()) {
            if (name.empty()) throw Fault{"materials: a material has an empty name"};
            MaterialLook look;
            Colours(entry, "materials." + EscapeForLine(name), {"face", "arrow", "edge"},
                    {&look.face, &look.arrow, &look.edge});
            palette.materials_.emplace(name, look);
        }
        for (const auto& [name, entry] : Section(root, "backgrounds").items()) {
            if (name.empty()) throw Fault{"backgrounds: a background has an empty name"};
            BackgroundLook look;
            Colours(entry, "backgrounds." + EscapeForLine(name), {"top", "bottom", "accent"},
                    {&look.top, &look.bottom, &look.accent});
            palette.backgrounds_.emplace(name, look);
        }
        // Both finds must succeed: Section has checked that the entry exists, and the loops above
        // stored every entry they met.
        palette.defaultMaterial_ = palette.materials_.find(kDefault)->second;
        palette.defaultBackground_ = palette.backgrounds_.find(kDefault)->second;
        // Fault does not derive from std::exception, so it needs its own handler; the second one
        // covers what the libraries throw.
        return palette;
    } catch (const Fault& fault) {
        error = fault.text;
    } catch (const std::exception& e) {
        error = std::string("cannot be read: ") + e.what();
    }
    return Palette();
}

const MaterialLook& Palette::Material(std::string_view name) const {
    if (const auto it = materials_.find(name); it != materials_.end()) return it->second;
    // The insert reports true only the first time a name is added, which limits the warning to
    // once per name. Known names return above without building a string, since the map compares
    // string views directly.
    if (warnedMaterials_.insert(std::string(name)).second)
        engine::Log::Warning("Unknown material '" + EscapeForLine(name) + "': drawn with the default look");
    return defaultMaterial_;
}

const BackgroundLook& Palette::Background(std::string_view name) const {
    if (const auto it = backgrounds_.find(name); it != backgrounds_.end()) return it->second;
    if (warnedBackgrounds_.insert(std::string(name)).second)
        engine::Log::Warning("Unknown background '" + EscapeForLine(name) + "': drawn with the default look");
    return defaultBackground_;
}

bool Palette::HasMaterial(std::string_view name) const {
    return materials_.find(name) != materials_.end();
}

bool Palette::HasBackground(std::string_view name) const {
    return backgrounds_.find(name) != backgrounds_.end();
}

// The order of the arguments does not matter, as the lighter colour always goes on top. Black and
// white give (1 + 0.05) / (0 + 0.05) = 21; the 0.05 also keeps the divisor above zero.
double Palette::ContrastRatio(Vec4 a, Vec4 b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace unstack::render
