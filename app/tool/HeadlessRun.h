#pragma once

#include <filesystem>
#include <ostream>
#include <string_view>

#include "engine/core/Log.h"

namespace unstack::tool {

// What the commands that boot the headless game share (autoplay, soak).

// Gives a run that names no data folder a new, empty one (`unstack-<command>-XXXXXX` under the
// temporary directory), so that it starts as a new player, and makes the folder when it is named.
// False, with the fault on `err`, when no folder can be made.
bool PrepareDataFolder(std::filesystem::path& dataDir, std::string_view command, std::ostream& err);

// While it lives, the game's own log lines are kept quiet and only its errors reach `err`, as
// "error: ..." lines; the sink before it comes back afterwards. Made before the game, so that the
// game's last lines at shutdown go the same way.
class ErrorsOnlyLog {
public:
    explicit ErrorsOnlyLog(std::ostream& err);
    ~ErrorsOnlyLog();
    ErrorsOnlyLog(const ErrorsOnlyLog&) = delete;
    ErrorsOnlyLog& operator=(const ErrorsOnlyLog&) = delete;

private:
    engine::Log::Sink previous_;
};

}  // namespace unstack::tool
