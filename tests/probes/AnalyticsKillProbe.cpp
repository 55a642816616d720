// Reports analytics events in a loop, sending every few, until it is killed: the analytics kill
// test runs it and kills it at random moments.
//
// usage: analytics_kill_probe DATA_DIR LOG_FILE
// Each id is appended to LOG_FILE and flushed to disk only after the report that gave it returned,
// so the log lists events the analytics had accepted (a kill can come after the report and before
// the log line; such an event may reach the delivery file without being in the log).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/analytics/EmbeddedAnalytics.h"

using namespace unstack;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: analytics_kill_probe DATA_DIR LOG_FILE\n");
        return 2;
    }
    const int log = ::open(argv[2], O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (log < 0) return 3;
    platform::EmbeddedAnalytics::Options options;
    options.dataDir = argv[1];
    std::string error;
    auto analytics = platform::EmbeddedAnalytics::Open(options, error);
    if (!analytics) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 4;
    }
    // A bound on the run in case the test that started it is gone.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (std::int32_t i = 0; std::chrono::steady_clock::now() < end; ++i) {
        const std::string id =
            analytics->Report("probe", {{"n", i}, {"even", i % 2 == 0}, {"text", "ein \"Würfel\"\n"}});
        if (id.empty()) return 5;
        const std::string line = id + "\n";
        if (::write(log, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fsync(log) != 0)
            return 6;
        if (i % 3 == 2) analytics->SendEventsBuffer();
    }
    return 0;
}
