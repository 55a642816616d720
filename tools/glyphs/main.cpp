// Bakes the game's font into a glyph atlas file for the characters given, for a build that ships
// the atlas and no font.
//   unstack-glyphs FONT CHARACTERS OUTPUT [--bake-size PX]
// CHARACTERS is a UTF-8 text file: every character in it is baked (the replacement character
// always is). A character the font lacks is reported and left out: the game then draws it with
// the replacement, as it would from the font. Exits non-zero, saying why, when nothing is written.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/core/Log.h"
#include "render/text/GlyphAtlas.h"
#include "render/text/Utf8.h"

using namespace unstack;

namespace {

// zlib's best effort: the file is made once and downloaded by every player.
std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes) {
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> packed(length);
    if (compress2(packed.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        std::fprintf(stderr, "unstack-glyphs: zlib cannot pack the atlas\n");
        std::exit(1);  // nothing written: a build must not ship a broken atlas
    }
    packed.resize(length);
    return packed;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "unstack-glyphs: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--bake-size")) {
        return Fail("usage: unstack-glyphs FONT CHARACTERS OUTPUT [--bake-size PX]");
    }
    render::GlyphAtlas::Options options;
    options.initialSize = 64;  // grown as far as the glyphs need, so the file holds no empty half
    options.maxSize = 4096;
    if (argc == 6) {
        char* end = nullptr;
        options.bakeSize = std::strtof(argv[5], &end);
        if (end == argv[5] || *end != '\0' || !(options.bakeSize >= 8.0f && options.bakeSize <= 256.0f))
            return Fail(std::string("--bake-size takes pixels per em from 8 to 256, not ") + argv[5]);
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) return Fail(std::string("cannot read ") + argv[2]);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    engine::Log::SetSink(
        [](const engine::LogLine& line) { std::fprintf(stderr, "%s\n", line.text.c_str()); });
    std::string error;
    auto atlas = render::GlyphAtlas::Load(argv[1], options, error);
    if (!atlas) return Fail(error);
    if (!atlas->HasFont()) return Fail(std::string(argv[1]) + " is a baked atlas already, not a font");

    std::set<char32_t> characters{render::kReplacementCharacter};
    for (std::size_t pos = 0; pos < text.size();) characters.insert(render::DecodeUtf8(text, pos));
    std::size_t missing = 0;
    for (char32_t c : characters) missing += atlas->Get(c).missing ? 1 : 0;

    const std::vector<std::uint8_t> bytes = atlas->SaveBaked(Deflate);
    const std::filesystem::path output(argv[3]);
    const std::filesystem::path partial = output.string() + ".partial";
    std::error_code fault;
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), fault);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return Fail("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, output, fault);
    if (fault) return Fail("cannot write " + output.string() + ": " + fault.message());
    std::printf(
        "unstack-glyphs: %zu characters (%zu missing from the font) at %g px in a %d px atlas: %zu bytes\n",
        characters.size(), missing, static_cast<double>(atlas->BakeSize()), atlas->Size(), bytes.size());
    return 0;
}
