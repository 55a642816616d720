// Start to first frame: the desktop game is started as a player starts it, on a fresh data folder,
// and reports the moment its first frame is on screen. Needs a display (Xvfb serves).
// UNSTACK_BENCH_DESKTOP names another build's game to start in its place (a before and after).
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the game until its first frame; the nanoseconds from spawning it, or -1.
long long FirstFrame(const std::string& dataDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const char* other = std::getenv("UNSTACK_BENCH_DESKTOP");
    std::vector<std::string> args = {other != nullptr && *other != '\0' ? other : UNSTACK_DESKTOP_BINARY,
                                     "--exit-after-first-frame", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const long long start = Now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof(buffer))) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    long long frame = 0;
    const auto at = out.find("first-frame-ns ");
    if (at == std::string::npos || std::sscanf(out.c_str() + at, "first-frame-ns %lld", &frame) != 1)
        return -1;
    return frame - start;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("unstack-startup-" + std::to_string(getpid()));
    std::vector<double> ms;
    for (auto _ : state) {
        std::filesystem::remove_all(dataDir);
        const long long ns = FirstFrame(dataDir.string());
        if (ns < 0) {
            state.SkipWithError("the game did not report its first frame");
            break;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
        ms.push_back(static_cast<double>(ns) * 1e-6);
    }
    std::filesystem::remove_all(dataDir);
    // On a shared machine one slow start moves the mean: the median and the range say more.
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        const std::size_t half = ms.size() / 2;
        state.counters["median_ms"] = ms.size() % 2 == 1 ? ms[half] : (ms[half - 1] + ms[half]) / 2.0;
        state.counters["min_ms"] = ms.front();
        state.counters["max_ms"] = ms.back();
    }
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
