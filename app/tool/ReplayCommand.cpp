/*
 * Plays one replay script against the headless game and returns the replay's own result as the
 * exit code. The arguments are first split into the script's name and the options, then the script
 * is parsed in full, and only after that is a data folder prepared, so a bad option or script line
 * leaves no folder behind. A folder made for this run is removed at the end.
 */
#include "app/tool/ReplayCommand.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/player/Replay.h"
#include "app/player/ReplayScript.h"
#include "app/tool/HeadlessRun.h"
#include "app/tool/ToolArgs.h"

namespace unstack::tool {

namespace {

int Usage(std::ostream& err, const std::string& fault) {
    err << "unstack-tool replay: " << fault << '\n' << ReplayCommand::kUsage << '\n';
    return 2;
}

}  // namespace

int ReplayCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage << '\n';
        return 0;
    }
    // The script is the one word that is neither an option nor its value.
    std::vector<std::string_view> flags;
    std::string_view scriptFile;
    // An option without "=" takes the next word as its value, whatever that word is: in "--seed 5
    // a.txt" the 5 goes with --seed and a.txt is the script, while "--seed=5 a.txt" needs no
    // second word. ToolArgs judges afterwards whether the options are known.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].starts_with("--")) {
            flags.push_back(args[i]);
            if (args[i].find('=') == std::string_view::npos && i + 1 < args.size())
                flags.push_back(args[++i]);
        } else if (scriptFile.empty()) {
            scriptFile = args[i];
        } else {
            return Usage(err, "unexpected argument '" + std::string(args[i]) + "'");
        }
    }
    if (scriptFile.empty()) return Usage(err, "no script named");
    constexpr std::array<std::string_view, 3> kKnown = {"data-dir", "content-dir", "seed"};
    ToolArgs options;
    if (!options.Parse(flags, kKnown)) return Usage(err, options.Error());
    std::uint64_t seed = 1;
    if (const auto text = options.Get("seed")) {
        const auto n = ToolArgs::ParseInt32(*text);
        if (!n || *n < 1) return Usage(err, "--seed must be a whole number from 1");
        seed = static_cast<std::uint64_t>(*n);
    }

    std::ifstream file{std::filesystem::path(scriptFile)};
    if (!file) {
        err << "unstack-tool replay: cannot read " << scriptFile << '\n';
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    ReplayScript script;
    if (const auto fault = ReplayScript::Parse(text.str(), script)) {
        err << "unstack-tool replay: " << scriptFile << ":" << fault->line << ": " << fault->reason << '\n';
        return 2;
    }

    std::filesystem::path dataDir = std::string(options.Get("data-dir").value_or(""));
    // Noted before PrepareDataFolder fills in the empty path, since afterwards a new folder could
    // not be told from one the user named, which must be kept.
    const bool fresh = dataDir.empty();
    if (!PrepareDataFolder(dataDir, "replay", err)) return 1;
    // Declared outside the block so that the result outlives the Replay, which is destroyed before
    // its folder is removed.
    int code = 0;
    {
        // The game's own lines are noise here; its errors still show.
        const ErrorsOnlyLog quiet(err);
        Replay::Options run;
        run.dataDir = dataDir;
        run.contentDir = std::string(options.Get("content-dir").value_or(UNSTACK_CONTENT_DIR));
        run.seed = seed;
        Replay replay(run, out);
        code = replay.Run(script);
    }
    out.flush();
    if (fresh) {
        std::error_code removed;
        std::filesystem::remove_all(dataDir, removed);
    }
    return code;
}

}  // namespace unstack::tool
