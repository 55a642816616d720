/*
 * Turns the command's options into an argument list for the Python report script, runs it as a
 * child process and waits for it. Faults in the options end with 2 before anything is started.
 * Once the script has run, its exit code becomes the command's own, and 3 stands for a child that
 * could not be started, was lost or did not exit normally.
 */
#include "app/tool/ReportCommand.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/tool/ToolArgs.h"

extern char** environ;

namespace unstack::tool {
namespace {

constexpr std::array<std::string_view, 6> kFlags = {"out",     "players",    "events",
                                                    "economy", "thumbnails", "game"};

// Debian's python, where python3-matplotlib is installed; a python of the user's own may lack it.
constexpr const char* kPython = "/usr/bin/python3";

int UsageError(std::ostream& err, const std::string& fault) {
    err << "unstack-tool report: " << fault << '\n' << ReportCommand::kUsage << '\n';
    return 2;
}

}  // namespace

int ReportCommand::Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    (void)out;  // the script prints where the page went
    ToolArgs flags;
    if (!flags.Parse(args, kFlags)) return UsageError(err, flags.Error());
    if (!flags.Get("out")) return UsageError(err, "--out is required");
    if (flags.Get("game") && !flags.Get("thumbnails"))
        return UsageError(err, "--game goes with --thumbnails");

    std::vector<std::string> words = {kPython, UNSTACK_REPORT_SCRIPT, "--out",
                                      std::string(*flags.Get("out"))};
    for (const std::string_view name : {"players", "events", "economy"}) {
        if (const auto value = flags.Get(name))
            words.insert(words.end(), {"--" + std::string(name), std::string(*value)});
    }
    if (const auto levels = flags.Get("thumbnails")) {
        std::string game =
            flags.Get("game") ? std::string(*flags.Get("game")) : std::string(UNSTACK_DESKTOP_GAME);
        if (game.empty()) return UsageError(err, "this build has no desktop game: name one with --game");
        words.insert(words.end(), {"--game", game, "--levels", std::string(*levels)});
    }
    // These pointers lead into the strings of `words`, so that vector must not change from here
    // until the spawn. The list ends with a null pointer, as posix_spawn requires. No shell is
    // involved, so a path with spaces arrives as one argument.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // posix_spawn returns the error number itself, so the message is made from `fault` and not
    // from errno.
    const int fault = posix_spawn(&child, kPython, nullptr, nullptr, argv.data(), environ);
    if (fault != 0) {
        err << "unstack-tool report: cannot start " << kPython << ": " << std::strerror(fault) << '\n';
        return 3;
    }
    int status = 0;
    // A signal can interrupt the wait while the child is still running; only then is it tried
    // again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            err << "unstack-tool report: lost the report's process: " << std::strerror(errno) << '\n';
            return 3;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

}  // namespace unstack::tool
