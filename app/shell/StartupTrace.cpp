/*
 * Times start-up steps against one shared state, built by whichever method is called first: that
 * call reads the environment variable and starts the clock, so setting the variable later changes
 * nothing.
 */
#include "app/shell/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace unstack {

namespace {

using Clock = std::chrono::steady_clock;

struct TraceState {
    bool on = std::getenv("UNSTACK_STARTUP_TRACE") != nullptr;
    Clock::time_point start = Clock::now();
};

TraceState& State() {
    // A local static is built once even when threads arrive together, so their times share one
    // zero.
    static TraceState state;
    return state;
}

}  // namespace

bool StartupTrace::On() {
    return State().on;
}

void StartupTrace::Mark(const char* what) {
    const TraceState& state = State();
    if (!state.on) return;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - state.start).count();
    // A short number tells the threads apart; their ids mean nothing to a reader.
    const auto thread = std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000;
    std::fprintf(stderr, "startup-trace %7.1f %3zu %s\n", ms, static_cast<std::size_t>(thread), what);
}

}  // namespace unstack
