// What the analytics cost the main thread on a real data folder: one reported event (queued on
// disk before the report returns, as the queue promises) and the send a focus loss asks for. The
// send's flushes are the worker's; "SendAndWait" times the same send done to the end, as the frame
// paid for it when the send ran on the main thread. Each runs a fixed count: the untimed part of an
// iteration pays real flushes, so letting the library pick the count would take minutes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/analytics/EmbeddedAnalytics.h"

namespace {

using namespace unstack;

struct Folder {
    std::filesystem::path path;
    explicit Folder(const char* name)
        : path(std::filesystem::temp_directory_path() /
               ("unstack-bench-" + std::string(name) + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
};

std::unique_ptr<platform::EmbeddedAnalytics> Open(const Folder& folder) {
    platform::EmbeddedAnalytics::Options options;
    options.dataDir = folder.path;
    std::string error;
    auto analytics = platform::EmbeddedAnalytics::Open(options, error);
    if (!analytics) throw std::runtime_error(error);
    return analytics;
}

void BM_AnalyticsReport(benchmark::State& state) {
    Folder folder("analytics-report");
    auto analytics = Open(folder);
    for (auto _ : state)
        analytics->ReportEvent("level_start", {{"level_number", 1}, {"level_random", false}});
}
BENCHMARK(BM_AnalyticsReport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// The frame's share of a focus loss: the events since the last absence are there; the send is asked.
void BM_AnalyticsSendOnFocusLoss(benchmark::State& state) {
    Folder folder("analytics-send");
    auto analytics = Open(folder);
    for (auto _ : state) {
        state.PauseTiming();
        analytics->WaitForSends();
        analytics->ReportEvent("level_finish", {{"level_number", 1}, {"result", "win"}});
        state.ResumeTiming();
        analytics->SendEventsBuffer();
    }
    analytics->WaitForSends();
}
BENCHMARK(BM_AnalyticsSendOnFocusLoss)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

void BM_AnalyticsSendAndWait(benchmark::State& state) {
    Folder folder("analytics-wait");
    auto analytics = Open(folder);
    for (auto _ : state) {
        state.PauseTiming();
        analytics->ReportEvent("level_finish", {{"level_number", 1}, {"result", "win"}});
        state.ResumeTiming();
        analytics->SendEventsBuffer();
        analytics->WaitForSends();
    }
}
BENCHMARK(BM_AnalyticsSendAndWait)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace
