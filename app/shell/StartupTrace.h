#pragma once

namespace unstack {

// Where start-up time goes, for finding what delays the first frame: with UNSTACK_STARTUP_TRACE set
// in the environment, each mark writes "startup-trace <ms> <thread> <what>" to stderr, the
// milliseconds counted on the monotonic clock from the first mark (the start of main). Unset,
// a mark costs one load. Safe from any thread.
class StartupTrace {
public:
    static bool On();
    static void Mark(const char* what);
};

}  // namespace unstack
