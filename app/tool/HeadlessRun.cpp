/*
 * Gives headless commands a data folder to run on and a log that passes errors only. The log guard
 * swaps the global sink when made and puts the former one back when destroyed.
 */
#include "app/tool/HeadlessRun.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace unstack::tool {

bool PrepareDataFolder(std::filesystem::path& dataDir, std::string_view command, std::ostream& err) {
    if (dataDir.empty()) {
        const auto temp = std::filesystem::temp_directory_path();
        std::string pattern = (temp / ("unstack-" + std::string(command) + "-XXXXXX")).string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            err << "unstack-tool " << command << ": cannot make a data folder under " << temp << '\n';
            return false;
        }
        dataDir = pattern;
    }
    // A folder that cannot be made shows when the game opens its store there.
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    return true;
}

// The sink keeps a reference to `err`, so the stream must outlive this object.
ErrorsOnlyLog::ErrorsOnlyLog(std::ostream& err)
    : previous_(engine::Log::SetSink([&err](const engine::LogLine& line) {
          if (line.level == engine::LogLevel::Error) err << "error: " << line.text << '\n';
      })) {}

ErrorsOnlyLog::~ErrorsOnlyLog() {
    engine::Log::SetSink(previous_);
}

}  // namespace unstack::tool
