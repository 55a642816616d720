/*
 * Checks a content folder and prints each fault on a line of its own, or a summary of counts when
 * there is none. Run finds the folder and lists its shape files; Check then takes the
 * configuration, palette, authored containers, sounds, settings and texts in turn, and last the
 * shape files the configuration does not name. The helpers add to a shared list of faults instead
 * of stopping, so one broken file does not hide the next. Checks that look inside the
 * configuration run only when the loader calls it usable.
 */
#include "app/tool/ValidateCommand.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include "app/tool/ToolArgs.h"
#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"
#include "game/core/GameLevel.h"
#include "game/core/LevelShapeReader.h"
#include "game/data/AppSettings.h"
#include "game/data/GameMeta.h"
#include "game/data/GameMetaLoader.h"
#include "game/scenes/AuthoredContainer.h"
#include "game/services/SoundTable.h"
#include "game/text/TextTable.h"
#include "platform/content/DirectoryContentSource.h"
#include "render/art/Palette.h"

namespace unstack::tool {
namespace {

constexpr std::string_view kPaletteFile = "art/palette.json";

// The authored containers and the levels whose shapes they stand on.
struct Template {
    // `level` counts from 1, as players see it; GridOf turns it into an index.
    const char* path;
    std::size_t level;
};
constexpr std::array<Template, 2> kTemplates = {Template{"templates/level_1.json", 1},
                                                Template{"templates/level_5.json", 5}};

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool validate: " << fault << '\n' << ValidateCommand::kUsage << '\n';
    return 2;
}

// Puts a fault into the common form "file: reason", with the file name escaped so that it stays on
// its line.
std::string Line(std::string_view file, const std::string& reason) {
    return engine::EscapeForLine(file) + ": " + reason;
}

// A first award is never optional in the data, but the loader lets it default to nothing.
// The reminders' titles and texts are keys of the text table: one it lacks would be sent as written.
void CheckNotificationTexts(const GameMeta& meta, const TextTable& texts, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < meta.NotificationsText.size(); ++i) {
        const auto& entry = meta.NotificationsText[i];
        // Empty entries are passed over but still counted, so the index printed is the entry's
        // place in the list.
        if (!entry) continue;
        // Pairing each field's name with a pointer to its value puts both through the same test
        // without copying the strings.
        for (const auto& [field, key] :
             {std::pair{"Title", &entry->Title}, std::pair{"Text", &entry->Text}}) {
            if (!texts.Has(*key))
                faults.push_back(Line(GameMetaLoader::kConfigPath,
                                      "NotificationsText[" + std::to_string(i) + "]." + field + ": " +
                                          engine::QuoteForLine(*key) + " is no text of " + TextTable::kFile));
        }
    }
}

void CheckChests(const GameMeta& meta, std::vector<std::string>& faults) {
    // Going through the types on the outside lets the inner loop stop at the first record of each.
    // A type with no record at all raises no fault here.
    for (ChestType type : kAllChestTypes) {
        for (const auto& chest : meta.ChestSettings) {
            if (chest->Type != type) continue;
            if (chest->FirstAward.Count < 1) {
                faults.push_back(Line(GameMetaLoader::kConfigPath,
                                      "ChestSettings (" + std::string(ToString(type)) +
                                          ").FirstAward: missing or gives nothing; the first chest "
                                          "needs a prize"));
            }
            break;  // only the first record of a type is used
        }
    }
}

void CheckThemes(const GameMeta& meta, const render::Palette* palette, std::vector<std::string>& faults) {
    // Without a palette its own fault is already noted by ReadPalette; going on would have nothing
    // to look the themes' names up in.
    if (palette == nullptr) return;
    for (std::size_t i = 0; i < meta.LevelThemes.size(); ++i) {
        const std::string at = "LevelThemes[" + std::to_string(i) + "]";
        const LevelThemeSettings& theme = *meta.LevelThemes[i];
        if (!palette->HasMaterial(theme.CubeMaterial.name)) {
            faults.push_back(Line(GameMetaLoader::kConfigPath,
                                  at + ".CubeMaterial: " + engine::QuoteForLine(theme.CubeMaterial.name) +
                                      " has no colours in " + std::string(kPaletteFile)));
        }
        if (!palette->HasBackground(theme.BgTexturePath.name)) {
            faults.push_back(Line(GameMetaLoader::kConfigPath,
                                  at + ".BgTexturePath: " + engine::QuoteForLine(theme.BgTexturePath.name) +
                                      " has no colours in " + std::string(kPaletteFile)));
        }
    }
}

// The extent of authored level `level`'s shape, as the game checks its container against it.
std::optional<LevelShapeDataDimension> GridOf(const GameMeta* meta, std::size_t level) {
    // The order of the tests matters: the pointer comes first, then the size, and only then is the
    // index used. Level 5 needs at least five entries and reads GameLevels[4];
    // UnplayableGameLevels holds the same zero-based indexes.
    if (meta == nullptr || level > meta->GameLevels.size() ||
        meta->UnplayableGameLevels.count(level - 1) != 0)
        return std::nullopt;
    const ShapeReadResult shape = meta->GameLevels[level - 1]->ReadShape();
    // No extent is not reported as a fault here; the container is then read with no grid to hold
    // it against.
    if (!shape.Ok() || shape.shape->dimension.empty()) return std::nullopt;
    return shape.shape->dimension.front();
}

std::size_t CheckTemplates(const engine::ContentSource& content, const GameMeta* meta,
                           std::vector<std::string>& faults) {
    // Counts only the containers that were read without a fault; the figure ends up in the summary
    // line.
    std::size_t read = 0;
    for (const Template& t : kTemplates) {
        const engine::ContentRead text = content.ReadBounded(t.path, AuthoredContainer::kMaxTextBytes);
        if (!text.text) {
            faults.push_back(Line(t.path, text.fault));
            continue;
        }
        // `meta` may be null when the configuration failed to load. GridOf allows for that, so the
        // containers are still checked.
        const auto container = AuthoredContainer::Read({t.path, *text.text}, GridOf(meta, t.level));
        if (!container.container) {
            faults.push_back(container.error);
            continue;
        }
        ++read;
    }
    return read;
}

std::optional<render::Palette> ReadPalette(const engine::ContentSource& content,
                                           std::vector<std::string>& faults) {
    const engine::ContentRead text = content.ReadBounded(kPaletteFile, render::Palette::kMaxTextBytes);
    // A failed read and a failed parse both end in nullopt, which is how Check knows to skip the
    // comparison of themes with colours.
    if (!text.text) {
        faults.push_back(Line(kPaletteFile, text.fault));
        return std::nullopt;
    }
    std::string error;
    render::Palette palette = render::Palette::Parse(*text.text, error);
    // Parse returns a palette object in either case, so the error text alone decides whether it
    // may be used.
    if (!error.empty()) {
        faults.push_back(Line(kPaletteFile, error));
        return std::nullopt;
    }
    return palette;
}

// The shape paths config.json names, read from its text, so a shape the loader already checked
// (or left out of the pool) is not checked twice.
std::set<std::string> NamedShapes(const engine::ContentSource& content) {
    std::set<std::string> named;
    const engine::ContentRead text =
        content.ReadBounded(GameMetaLoader::kConfigPath, GameMetaLoader::kMaxTextBytes);
    // Nothing is added to the faults here, as the loader reads the same file. With no names
    // collected, each shape file in the folder then goes through CheckShape.
    if (!text.text) return named;
    const engine::JsonParse parsed = engine::ParseJson(*text.text);
    if (!parsed.Ok() || !parsed.value.is_object()) return named;
    const auto collect = [&named](const nlohmann::json& list) {
        // Parts of the wrong kind are skipped, and the string test has to come before
        // get<std::string>(), which throws on another type.
        if (!list.is_array()) return;
        for (const auto& level : list) {
            if (!level.is_object()) continue;
            const auto shape = level.find("LevelShape");
            if (shape != level.end() && shape->is_string()) named.insert(shape->get<std::string>());
        }
    };
    if (const auto it = parsed.value.find("GameLevels"); it != parsed.value.end()) collect(*it);
    // The pool's list sits one level deeper, inside InfinityLevelSettings, but its entries have
    // the same form, so the same collector serves both.
    if (const auto pool = parsed.value.find("InfinityLevelSettings");
        pool != parsed.value.end() && pool->is_object()) {
        if (const auto it = pool->find("GameLevels"); it != pool->end()) collect(*it);
    }
    return named;
}

// A shape file no level names yet: held to the rules the loader holds a named one to.
void CheckShape(const engine::ContentSource& content, const std::string& path,
                std::vector<std::string>& faults) {
    const engine::ContentRead text = content.ReadBounded(path, LevelShapeReader::kMaxTextBytes);
    if (!text.text) {
        faults.push_back(Line(path, text.fault));
        return;
    }
    const ShapeReadResult shape = LevelShapeReader::Read({path, *text.text});
    if (!shape.Ok()) {
        // The reader names the file in its own words; here it leads the line like every other.
        const std::string own = "Level shape " + engine::QuoteForLine(path) + ": ";
        // rfind with position 0 can match only at the start, so this is a prefix test. The prefix
        // is cut off because Line puts the path in front again; without that the file would be
        // named twice.
        const bool named = shape.error.rfind(own, 0) == 0;
        faults.push_back(Line(path, named ? shape.error.substr(own.size()) : shape.error));
        return;
    }
    const std::size_t voxels = shape.shape->voxels.size();
    // The first test catches an empty shape, where both counts are 0 and the second would find no
    // difference. The second catches odd counts: of 7 voxels only 6 are built.
    if (BuiltVoxelCount(voxels) == 0 || BuiltVoxelCount(voxels) != voxels) {
        faults.push_back(Line(path, std::to_string(voxels) +
                                        " voxels; a level needs an even count of at least two, as cubes are "
                                        "built in pairs"));
    }
}

// The shape files in the folder's levels/, as content paths, in name order.
std::vector<std::string> ShapeFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error_code forms keep the file system from throwing: a folder without levels/ gives an
    // empty list, and a failure midway ends the loop with what was found so far. Folders below
    // levels/ are not entered.
    for (std::filesystem::directory_iterator it(folder / "levels", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back("levels/" + it->path().filename().string());
    }
    // Directory order is unspecified, so sorting is what keeps the report in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// The shape files come as a separate list, so the caller decides which ones are looked at; the
// paths must be spelled as the configuration spells them, or a named shape would be checked again.
ValidateCommand::Report ValidateCommand::Check(const engine::ContentSource& content,
                                               const std::vector<std::string>& shapeFiles) {
    Report report;
    std::vector<std::string>& faults = report.faults;

    // Every fault the loader finds counts here, the ones the game repairs as well: the shapes the
    // configuration names are read and checked with it, and an odd voxel count is one of them.
    const GameMetaLoadResult loaded = GameMetaLoader::Load(content);
    for (const auto& error : loaded.Errors) faults.push_back(error.Message);
    // The palette has to be read before the themes are checked, but its own faults are held back
    // and listed after those of the templates.
    std::vector<std::string> paletteFaults;
    const std::optional<render::Palette> palette = ReadPalette(content, paletteFaults);
    if (loaded.Usable()) {
        const GameMeta& meta = *loaded.Meta;
        report.levels = meta.GameLevels.size();
        report.poolEntries = meta.InfinityLevelSettings.GameLevels.size();
        report.themes = meta.LevelThemes.size();
        CheckChests(meta, faults);
        CheckThemes(meta, palette ? &*palette : nullptr, faults);
    }
    report.templates = CheckTemplates(content, loaded.Meta.get(), faults);
    faults.insert(faults.end(), paletteFaults.begin(), paletteFaults.end());

    // Their loaders call every fault a warning and play on; for content it is a fault all the same.
    std::vector<std::string> warnings;
    // The sound table and the settings are read only for their warnings and then dropped; the text
    // table is kept because the reminders' keys are looked up in it.
    SoundTable::Read(content, warnings);
    AppSettings::Read(content, warnings);
    const TextTable texts = TextTable::Read(content, warnings);
    faults.insert(faults.end(), warnings.begin(), warnings.end());
    // This has to wait for the text table, which is why it stands apart from the other checks of
    // the configuration.
    if (loaded.Usable()) CheckNotificationTexts(*loaded.Meta, texts, faults);

    const std::set<std::string> named = NamedShapes(content);
    for (const std::string& path : shapeFiles) {
        if (named.count(path) == 0) CheckShape(content, path, faults);
    }
    return report;
}

int ValidateCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    static constexpr std::array<std::string_view, 1> kKnown = {"content"};
    ToolArgs parsed;
    if (!parsed.Parse(args, kKnown)) return UsageError(err, parsed.Error());
    // Without --content the folder is the one set when the tool was built.
    const std::filesystem::path folder = std::string(parsed.Get("content").value_or(UNSTACK_CONTENT_DIR));
    std::error_code ec;
    // With an error_code, a path that does not exist simply counts as no folder instead of
    // throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "unstack-tool validate: " << engine::QuoteForLine(folder.string()) << " is not a folder\n";
        return 1;
    }

    const platform::DirectoryContentSource content(folder);
    const Report report = Check(content, ShapeFilesIn(folder));
    // Content faults are this command's result and go to the output stream; the error stream is
    // kept for bad arguments and a missing folder.
    for (const std::string& fault : report.faults) out << fault << '\n';
    // The summary is printed only when the list is empty, so its counts never stand beside a
    // fault.
    if (!report.faults.empty()) return 1;
    out << "content ok: " << report.levels << " levels, " << report.poolEntries << " pool entries, "
        << report.templates << " templates, " << report.themes << " themes\n";
    return 0;
}

}  // namespace unstack::tool
