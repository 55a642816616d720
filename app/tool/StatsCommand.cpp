/*
 * Builds a row for each authored level and then each pool entry, and prints them together as one
 * markdown table under a short legend. Run reads the flags and the pack; its addRow lambda fills a
 * row from a PlayedLevel, the theme chosen by level number and the result of
 * SolveCommand::SolveLevel. Rows are held back until the end because PrintTable needs the widest
 * cell of each column before it can print the first line. Faults go to `err` as they turn up,
 * ahead of the table.
 */
#include "app/tool/StatsCommand.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/tool/PlayedLevels.h"
#include "app/tool/SolveCommand.h"
#include "app/tool/ToolArgs.h"
#include "app/tool/ToolProgress.h"
#include "game/data/GameDataModel.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::tool {
namespace {

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool stats: " << fault << '\n' << StatsCommand::kUsage << '\n';
    return 2;
}

// Columns are padded by characters on screen; "×" and "≤" take one each.
std::size_t Shown(const std::string& text) {
    std::size_t count = 0;
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are skipped.
    // "3×4×5" has 7 bytes, but counts as 5.
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

struct Column {
    const char* title;
    bool right;  // numbers line up on the right
};

// The order here fixes the indices addRow writes to, from row[0] for the level to row[7] for the
// theme; moving a column means renumbering there.
constexpr std::array<Column, 8> kColumns = {{
    {"level", true},
    {"shape", false},
    {"cubes", true},
    {"extent (file)", true},
    {"seconds", true},
    {"difficulty", true},
    {"hints", true},
    {"theme", false},
}};
using Row = std::array<std::string, kColumns.size()>;

std::string Figure(float value) {
    // Fixed words for these, as printf may put a sign before nan. Finite values get two decimals:
    // 3.14159 becomes 3.14.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void PrintTable(const std::vector<Row>& rows, std::ostream& out) {
    std::array<std::size_t, kColumns.size()> width{};
    // Titles are measured along with the cells, so a column is at least as wide as its title even
    // when no row fills it.
    for (std::size_t c = 0; c < kColumns.size(); ++c) width[c] = Shown(kColumns[c].title);
    for (const Row& row : rows) {
        for (std::size_t c = 0; c < kColumns.size(); ++c) width[c] = std::max(width[c], Shown(row[c]));
    }
    const auto line = [&](const Row& cells, bool header) {
        out << '|';
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            // Padded by hand, since stream widths count bytes. The subtraction cannot wrap below
            // zero, because each cell printed was measured above.
            const std::string pad(width[c] - Shown(cells[c]), ' ');
            out << ' ' << (kColumns[c].right && !header ? pad + cells[c] : cells[c] + pad) << " |";
        }
        out << '\n';
    };
    Row titles;
    for (std::size_t c = 0; c < kColumns.size(); ++c) titles[c] = kColumns[c].title;
    line(titles, true);
    out << '|';
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        // A colon at the right end tells markdown to align right, at the left end left. Dashes and
        // colon make width + 2 characters, the same as a padded cell with its two spaces: a width
        // of 5 gives 6 dashes and a colon.
        out << (kColumns[c].right ? std::string(width[c] + 1, '-') + ":"
                                  : ":" + std::string(width[c] + 1, '-'))
            << '|';
    }
    out << '\n';
    for (const Row& row : rows) line(row, false);
}

}  // namespace

int StatsCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    constexpr std::array<std::string_view, 2> kKnown = {"content", "budget"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown)) return UsageError(err, flags.Error());
    std::size_t budget = SolveCommand::kDefaultBudget;
    if (const auto text = flags.Get("budget")) {
        const auto parsed = ToolArgs::ParseInt32(*text);
        if (!parsed || *parsed < 1)
            return UsageError(err,
                              "--budget must be a positive node count, got '" + std::string(*text) + "'");
        budget = static_cast<std::size_t>(*parsed);
    }
    const std::string contentDir =
        flags.Get("content") ? std::string(*flags.Get("content")) : UNSTACK_CONTENT_DIR;
    const platform::DirectoryContentSource content(contentDir);
    bool faults = false;
    const auto meta = LoadPack(content, contentDir, "unstack-tool stats", err, faults);
    if (meta == nullptr) return 1;
    PlayedLevels levels(content, *meta);

    bool ok = !faults;  // a repaired fault is still one to fix
    std::vector<Row> rows;
    // The columns that need no solving are filled first, so a level that fails still shows its
    // shape, time, difficulty and theme.
    const auto addRow = [&](std::string label, const PlayedLevel& level) {
        Row row;
        row[0] = std::move(label);
        row[1] = level.shapeFile;
        row[4] = std::to_string(level.seconds);
        row[5] = Figure(level.difficulty);
        // With no themes there is nothing to index, and the column stays blank.
        if (!meta->LevelThemes.empty()) {
            const auto& theme =
                *meta->LevelThemes[GameDataModel::LevelThemeIndex(level.number, meta->LevelThemes.size())];
            row[7] = theme.CubeMaterial.name + " / " + theme.BgTexturePath.name;
        }
        std::string fault;
        const auto result = SolveCommand::SolveLevel(level, budget, fault);
        if (!result) {
            err << "unstack-tool stats: " << row[0] << ": " << fault << '\n';
            // These three columns depend on the solver's success. The run goes on with the next
            // level, and only the exit code remembers the failure.
            row[2] = row[3] = row[6] = "broken";
            ok = false;
        } else {
            row[2] = std::to_string(result->cubes);
            row[3] = std::to_string(level.extent.width) + "×" + std::to_string(level.extent.height) + "×" +
                     std::to_string(level.extent.depth);
            // An inexact result is an upper bound: 5 hints from a search that stopped early print
            // as "≤5". The lower bound is not shown in the table.
            row[6] = (result->exact ? "" : "≤") + std::to_string(result->hints);
        }
        rows.push_back(std::move(row));
    };

    const std::size_t total = levels.AuthoredCount() + levels.PoolCount();
    {
        // The block ends the life of `progress` before the table is printed, and its destructor
        // clears whatever is left on the line.
        ToolProgress progress(err);
        for (std::size_t i = 0; i < levels.AuthoredCount(); ++i) {
            progress.Step(i + 1, total, meta->GameLevels[i]->LevelShape.name);
            const PlayedLevel level = levels.Level(static_cast<std::int32_t>(i + 1));
            // addRow may write a fault to the same stream, so the progress line has to be gone
            // first.
            progress.Clear();
            addRow(std::to_string(i + 1), level);
        }
        for (std::size_t i = 0; i < levels.PoolCount(); ++i) {
            progress.Step(levels.AuthoredCount() + i + 1, total,
                          meta->InfinityLevelSettings.GameLevels[i].LevelShape.name);
            bool drawn = false;
            const PlayedLevel level = levels.PoolEntry(i, &drawn);
            progress.Clear();
            // Reads "pool 3 as 41" when level 41 draws the entry, and "pool 3 judged as 41" when
            // the number is only a stand-by for judging it.
            addRow(
                "pool " + std::to_string(i) + (drawn ? " as " : " judged as ") + std::to_string(level.number),
                level);
        }
    }

    out << "Levels " << levels.AuthoredCount() << ", pool " << levels.PoolCount()
        << ". Extent as in the shape file (the grid is one cell larger on each axis); hints as `solve` finds "
           "them, "
           "≤ for an upper bound where the search stopped after "
        << budget
        << " nodes; a pool entry is judged at the first level number past the list that draws it.\n\n";
    PrintTable(rows, out);
    out.flush();
    // Tested after the flush, so a table that could not be written in full also ends with 1.
    return ok && out ? 0 : 1;
}

}  // namespace unstack::tool
