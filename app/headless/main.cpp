// The game without a window, played from a terminal: it starts the game on the player's stored
// progress and plays it as a patient player would, printing what happens.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/player/HeadlessGame.h"
#include "app/player/HeadlessPlayer.h"
#include "engine/core/Log.h"
#include "platform/storage/DataDirectory.h"

using namespace unstack;

namespace {

constexpr const char* kUsage = "usage: unstack [--data-dir DIR] [--content-dir DIR] [--levels N]";

// Returns 2 for a bad command line; 1 is left for a run that could not start or whose player got
// stuck.
int Usage(const std::string& fault) {
    std::fprintf(stderr, "unstack: %s\n%s\n", fault.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataDir;
    std::string contentDir = UNSTACK_CONTENT_DIR;
    int levels = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
        // --help takes no value and so is matched before this test; any other argument must have
        // one after it.
        if (i + 1 >= argc) return Usage("option '" + std::string(arg) + "' needs a value");
        const std::string value = argv[++i];
        if (arg == "--data-dir") {
            dataDir = value;
        } else if (arg == "--content-dir") {
            contentDir = value;
        } else if (arg == "--levels") {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            // Text without a number leaves `end` at the start, and trailing text leaves it short
            // of the terminator, so "3x" is refused just as "0" and "1001" are.
            if (end == value.c_str() || *end != '\0' || n < 1 || n > 1000) {
                return Usage("--levels must be a whole number from 1 to 1000");
            }
            levels = static_cast<int>(n);
        } else {
            return Usage("unknown option '" + std::string(arg) + "'");
        }
    }

    // The game's log lines are part of what a player of the headless game reads.
    engine::Log::SetSink([](const engine::LogLine& line) {
        // Information is marked with a dot, warnings and errors alike with an exclamation mark.
        // The lines share stdout with the player's own, so both appear in the order they were
        // printed.
        std::printf("%s%s\n", line.level == engine::LogLevel::Info ? "    . " : "    ! ", line.text.c_str());
    });

    // An empty result means there is nowhere to keep progress, so the run ends before the game is
    // started.
    const auto directory = platform::DataDirectory::Resolve(dataDir);
    if (directory.empty()) {
        std::fprintf(stderr, "unstack: no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir\n");
        return 1;
    }
    std::string error;
    auto game = HeadlessGame::Start({directory, contentDir, 0, std::nullopt}, error);
    if (!game) {
        std::fprintf(stderr, "unstack: %s\n", error.c_str());
        return 1;
    }
    std::printf("Progress is kept in %s\n", game->StoreFile().c_str());
    // The player holds references into the game, so `game` has to outlive it; being declared
    // earlier, it is destroyed later.
    HeadlessPlayer player(game->Engine(), game->App(), stdout);
    if (!player.Play(levels)) {
        std::printf("Stopped: the player cannot go on (see above). Progress so far is saved.\n");
        std::fflush(stdout);
        return 1;
    }
    // Flushed while the game still exists, so what was printed is out before its destructor runs.
    std::fflush(stdout);
    return 0;
}
