#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"

namespace unstack::engine {

enum class LogLevel { Info, Warning, Error };

inline constexpr auto kLogLevelNames = MakeEnumNames<LogLevel>({
    {LogLevel::Info, "info"},
    {LogLevel::Warning, "warning"},
    {LogLevel::Error, "error"},
});

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log lines are part of its behaviour: tests capture them, the app prints them.
// One sink at a time; without a sink, lines go to standard error.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink and returns the previous one.
    static Sink SetSink(Sink sink);
};

// Collects every line written while it lives; restores the previous sink when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Log::Sink previous_;
};

std::string_view ToString(LogLevel level);

}  // namespace unstack::engine
