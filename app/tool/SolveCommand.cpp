/*
 * Works out hint figures for played levels and prints one line per level, with the exit code
 * telling whether every one could be solved. Run checks the flags first, then takes one of three
 * paths: a lone shape file judged at a given level number, one level from a content folder, or
 * every authored level followed by every pool entry. All three hand a PlayedLevel to SolveLine,
 * which calls SolveLevel and HintsText and leaves either a finished line or a fault. Report then
 * sends the line to the output stream or the fault to the error stream.
 */
#include "app/tool/SolveCommand.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/tool/PlayedLevels.h"
#include "app/tool/ToolArgs.h"
#include "app/tool/ToolProgress.h"
#include "game/core/LevelShapeReader.h"
#include "platform/content/DirectoryContentSource.h"

namespace unstack::tool {
namespace {

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool solve: " << fault << '\n' << SolveCommand::kUsage << '\n';
    return 2;
}

// The line for one level, or false with `fault` set when its content cannot be played.
bool SolveLine(const std::string& label, const PlayedLevel& level, std::size_t budget, std::string& line,
               std::string& fault) {
    // On failure SolveLevel has put the bare reason in `fault`; the label goes in front here, so
    // that a run over many levels still tells which one is broken.
    const auto result = SolveCommand::SolveLevel(level, budget, fault);
    if (!result) {
        fault = label + ": " + fault;
        return false;
    }
    line = label + "  cubes " + std::to_string(result->cubes) +
           "  clears without hints: " + (result->clearsWithoutHints ? "yes" : "no") + "  " +
           SolveCommand::HintsText(*result, budget);
    return true;
}

// Prints what SolveLine made of it; false on a fault.
bool Report(bool solved, const std::string& line, const std::string& fault, std::ostream& out,
            std::ostream& err) {
    if (solved) {
        out << line << '\n';
    } else {
        err << "unstack-tool solve: " << fault << '\n';
    }
    // Handing `solved` back lets callers print and update their exit status in one expression.
    return solved;
}

bool SolveOne(const std::string& label, const PlayedLevel& level, std::size_t budget, std::ostream& out,
              std::ostream& err) {
    std::string line, fault;
    const bool solved = SolveLine(label, level, budget, line, fault);
    return Report(solved, line, fault, out, err);
}

std::string LevelLabel(const PlayedLevel& level) {
    return "level " + std::to_string(level.number) + " (" + level.shapeFile + ")";
}

}  // namespace

std::optional<SolveResult> SolveCommand::SolveLevel(const PlayedLevel& level, std::size_t budget,
                                                    std::string& fault) {
    // A level that could not be built carries its reason in `error`, so its cells and directions
    // are not given to the solver.
    if (!level.error.empty()) {
        fault = level.error;
        return std::nullopt;
    }
    // The solver judges its input while it is constructed, so Fault() has to be read before
    // Solve() is called.
    const HintSolver solver(level.grown, level.cells, level.directions);
    if (!solver.Fault().empty()) {
        // Drawn arrows never put two cubes in a cell; an authored container may.
        fault = (level.arrowsFrom.starts_with("seed") ? level.shapeFile : level.arrowsFrom) + ": " +
                solver.Fault();
        return std::nullopt;
    }
    return solver.Solve(budget);
}

std::string SolveCommand::HintsText(const SolveResult& result, std::size_t budget) {
    // An exact result has a single figure; otherwise both bounds are printed along with the budget
    // that cut the search short.
    if (result.exact) return "hints: " + std::to_string(result.hints) + " (exact)";
    return "hints: at most " + std::to_string(result.hints) + ", at least " +
           std::to_string(result.lowerBound) + " (search stopped after " + std::to_string(budget) + " nodes)";
}

int SolveCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    // Help is recognised only as the sole argument. Beside other words it reaches the parser,
    // which refuses it as a bad argument with exit code 2.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    constexpr std::array<std::string_view, 4> kKnown = {"level", "content", "budget", "shape"};
    constexpr std::array<std::string_view, 1> kSwitches = {"all"};
    ToolArgs flags;
    if (!flags.Parse(args, kKnown, kSwitches)) return UsageError(err, flags.Error());
    const bool all = flags.Has("all");

    std::size_t budget = kDefaultBudget;
    if (const auto text = flags.Get("budget")) {
        const auto parsed = ToolArgs::ParseInt32(*text);
        // The range test comes before the cast to an unsigned type, where -1 would turn into an
        // enormous budget.
        if (!parsed || *parsed < 1)
            return UsageError(err,
                              "--budget must be a positive node count, got '" + std::string(*text) + "'");
        budget = static_cast<std::size_t>(*parsed);
    }
    std::optional<std::int32_t> level;
    if (const auto text = flags.Get("level")) {
        level = ToolArgs::ParseInt32(*text);
        if (!level || *level < 1)
            return UsageError(err, "--level must be a level number from 1, got '" + std::string(*text) + "'");
    }
    const auto shapePath = flags.Get("shape");
    if (all && (level || shapePath)) return UsageError(err, "--all takes no --level or --shape");
    // Past these two checks `level` holds a value whenever `all` is false, which the dereferences
    // of `level` below rely on. A --shape without --level ends here too, because the arrows are
    // drawn for a level number.
    if (!all && !level) return UsageError(err, "give --level N or --all");

    if (shapePath) {
        if (flags.Get("content")) return UsageError(err, "--shape reads no content folder");
        if (*level == 1 || *level == 5) {
            err << "unstack-tool solve: level " << *level
                << " plays an authored container, not a shape's arrows; judge the shape at another level\n";
            return 2;
        }
        std::ifstream in{std::string(*shapePath), std::ios::binary};
        if (!in) {
            err << "unstack-tool solve: cannot read '" << *shapePath << "'\n";
            return 1;
        }
        std::ostringstream text;
        text << in.rdbuf();
        const ShapeReadResult read = LevelShapeReader::Read({std::string(*shapePath), text.str()});
        if (!read.Ok()) {
            err << "unstack-tool solve: " << read.error << '\n';
            return 1;
        }
        // Only a warning: a shape of 7 voxels is still solved, with 6 of them built, and can still
        // end with exit code 0.
        if (BuiltVoxelCount(read.shape->voxels.size()) != read.shape->voxels.size())
            err << "warning: " << *shapePath << " has an odd voxel count; the game leaves the last one out\n";
        PlayedLevel played;
        played.number = *level;
        played.shapeFile = std::string(*shapePath);
        // As if the level before had left no seed: that matters only when no seed scores at all.
        PlayedLevels::DrawArrows(*read.shape, *level, 0, played);
        return SolveOne(LevelLabel(played), played, budget, out, err) ? 0 : 1;
    }

    const std::string contentDir =
        flags.Get("content") ? std::string(*flags.Get("content")) : UNSTACK_CONTENT_DIR;
    const platform::DirectoryContentSource content(contentDir);
    bool faults = false;
    // `faults` can be set even when a usable configuration comes back. A single level ignores it;
    // --all counts it against the exit code.
    const auto meta = LoadPack(content, contentDir, "unstack-tool solve", err, faults);
    if (meta == nullptr) return 1;
    PlayedLevels levels(content, *meta);

    if (!all) {
        const PlayedLevel played = levels.Level(*level);
        return SolveOne(LevelLabel(played), played, budget, out, err) ? 0 : 1;
    }

    bool ok = !faults;  // a repaired fault is still one to fix
    // One total spans both loops, so the counter runs on from the authored levels into the pool:
    // with 60 authored and 40 pooled, the first pool entry is step 61 of 100.
    const std::size_t total = levels.AuthoredCount() + levels.PoolCount();
    ToolProgress progress(err);
    for (std::size_t i = 0; i < levels.AuthoredCount(); ++i) {
        // Levels are numbered from 1 while the configuration's list is indexed from 0.
        const auto n = static_cast<std::int32_t>(i + 1);
        progress.Step(i + 1, total, meta->GameLevels[i]->LevelShape.name);
        const PlayedLevel played = levels.Level(n);
        std::string line, fault;
        const bool solved = SolveLine(LevelLabel(played), played, budget, line, fault);
        // The progress line must be gone before Report writes, or the result would land on the
        // same terminal row.
        progress.Clear();
        // Report stands to the left of `&&` so that it runs for each level; the other way round,
        // nothing more would be printed after the first fault.
        ok = Report(solved, line, fault, out, err) && ok;
    }
    for (std::size_t i = 0; i < levels.PoolCount(); ++i) {
        progress.Step(levels.AuthoredCount() + i + 1, total,
                      meta->InfinityLevelSettings.GameLevels[i].LevelShape.name);
        bool drawn = false;
        // PoolEntry also tells through `drawn` whether the entry comes up in play near by; the
        // label words that difference, since the level number decides what the entry was judged
        // as.
        const PlayedLevel played = levels.PoolEntry(i, &drawn);
        const std::string label = "pool " + std::to_string(i) + " (" + played.shapeFile + ", " +
                                  (drawn ? "played as level " : "never drawn nearby; judged as level ") +
                                  std::to_string(played.number) + ")";
        std::string line, fault;
        const bool solved = SolveLine(label, played, budget, line, fault);
        progress.Clear();
        ok = Report(solved, line, fault, out, err) && ok;
    }
    // Flushing before the stream is tested turns a write that fails only when the buffer is
    // emptied, as on a full disk, into exit code 1.
    out.flush();
    return ok && out ? 0 : 1;
}

}  // namespace unstack::tool
