// What a whole process of ours costs to start, against /bin/true started in the same run: each
// iteration spawns the binary and then /bin/true, waits for both, and the medians of the two are
// reported with their difference. The difference is what our start-up (the dynamic loader, the
// libraries, static initialisers) adds; our budget is 2 ms. UNSTACK_BENCH_TOOL, UNSTACK_BENCH_HEADLESS
// and UNSTACK_BENCH_DESKTOP name other builds' binaries to measure in their place (a before and
// after in one run).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Spawns `args` with its output to /dev/null and waits; the nanoseconds it took, or -1.
long long RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
        .count();
}

std::string Binary(const char* variable, const char* built) {
    const char* other = std::getenv(variable);
    return other != nullptr && *other != '\0' ? other : built;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t half = v.size() / 2;
    return v.size() % 2 == 1 ? v[half] : (v[half - 1] + v[half]) / 2.0;
}

void ProcessAgainstTrue(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<double> ours, anchor;
    for (auto _ : state) {
        const long long ns = RunOnce(args);
        const long long trueNs = RunOnce({"/bin/true"});
        if (ns < 0 || trueNs < 0) {
            state.SkipWithError("a process did not start, or did not end with 0");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
        ours.push_back(static_cast<double>(ns) * 1e-6);
        anchor.push_back(static_cast<double>(trueNs) * 1e-6);
    }
    // A shared machine stalls now and then: medians, not means.
    const double oursMs = Median(ours), trueMs = Median(anchor);
    state.counters["median_ms"] = oursMs;
    state.counters["true_median_ms"] = trueMs;
    state.counters["over_true_ms"] = oursMs - trueMs;
}

void BM_ToolRng(benchmark::State& state) {
    ProcessAgainstTrue(state, {Binary("UNSTACK_BENCH_TOOL", UNSTACK_TOOL_BINARY), "rng", "--seed", "1"});
}
BENCHMARK(BM_ToolRng)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_HeadlessHelp(benchmark::State& state) {
    ProcessAgainstTrue(state, {Binary("UNSTACK_BENCH_HEADLESS", UNSTACK_HEADLESS_BINARY), "--help"});
}
BENCHMARK(BM_HeadlessHelp)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

#ifdef UNSTACK_DESKTOP_BINARY
// The desktop game as far as its usage: the libraries it links (GLFW, GL ES, OpenAL) without a
// window, so the figure is what loading it costs before any work.
void BM_DesktopHelp(benchmark::State& state) {
    ProcessAgainstTrue(state, {Binary("UNSTACK_BENCH_DESKTOP", UNSTACK_DESKTOP_BINARY), "--help"});
}
BENCHMARK(BM_DesktopHelp)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
