// What the readers of the game's small files take for a 64 MB file they must refuse: the peak
// resident size of a child process that reads the file once, over that of a child that reads
// nothing. A bounded reader checks the size before it reads and stays at the baseline.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/AppSettings.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/notifications/StoredLocalNotifications.h"

namespace {

namespace fs = std::filesystem;
using namespace unstack;

constexpr std::size_t kFileBytes = 64u << 20;

// Removes the folder when the program ends (forked children leave through _exit, not here).
struct Removed {
    fs::path path;
    ~Removed() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A folder with a 64 MB settings.json and a 64 MB notifications.json, both well-formed JSON.
const fs::path& Folder() {
    static const Removed folder{[] {
        const fs::path made = fs::temp_directory_path() / ("unstack-oversized-" + std::to_string(::getpid()));
        fs::create_directories(made);
        const std::string pad(kFileBytes, 'x');
        std::ofstream(made / AppSettings::kFile)
            << R"({"privacy_policy_url": "https://example.org/privacy", "pad": ")" << pad << "\"}";
        std::ofstream(made / platform::StoredLocalNotifications::kFileName)
            << R"({"channels": [], "notifications": [], "pad": ")" << pad << "\"}";
        return made;
    }()};
    return folder.path;
}

// The peak resident size, in kB, of a child that runs `work` once.
long ChildPeakKb(const std::function<void()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

void Report(benchmark::State& state, const std::function<void()>& read) {
    for (auto _ : state) read();
    const long baseline = ChildPeakKb([] {});
    const long peak = ChildPeakKb(read);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["over_baseline_MB"] = static_cast<double>(peak - baseline) / 1024.0;
}

void BM_SettingsOf64MB(benchmark::State& state) {
    const platform::DirectoryContentSource content(Folder());
    Report(state, [&content] {
        std::vector<std::string> warnings;
        benchmark::DoNotOptimize(AppSettings::Read(content, warnings));
        benchmark::DoNotOptimize(platform::AdsSimulatorSettings::Read(content, warnings));
    });
}
BENCHMARK(BM_SettingsOf64MB)->Unit(benchmark::kMicrosecond);

void BM_RemindersOf64MB(benchmark::State& state) {
    const fs::path file = platform::StoredLocalNotifications::FileIn(Folder());
    Report(state, [&file] { benchmark::DoNotOptimize(platform::StoredLocalNotifications::Read(file)); });
}
BENCHMARK(BM_RemindersOf64MB)->Unit(benchmark::kMicrosecond);

// The reference: what reading one of these files whole costs, as the readers did before their
// bound (the figure they must stay far below).
void BM_WholeReadOf64MB(benchmark::State& state) {
    const fs::path file = Folder() / AppSettings::kFile;
    Report(state, [&file] {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK(BM_WholeReadOf64MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
