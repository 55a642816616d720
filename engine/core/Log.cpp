/*
 * Sends log lines through one process-wide sink that Write looks up on each call. LogCapture
 * borrows that sink through SetSink, so lines written during its lifetime land in its vector
 * instead of reaching the sink it displaced.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace unstack::engine {
namespace {
Log::Sink& CurrentSink() {
    // Constructed on first use, so logging during another static's initialisation still finds a
    // valid sink.
    static Log::Sink sink;
    return sink;
}
}  // namespace

// A value outside the enumeration is named as a plain line.
std::string_view ToString(LogLevel level) {
    return kLogLevelNames.Name(level, "info");
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    if (auto& sink = CurrentSink()) {
        sink(line);
        return;
    }
    if (level == LogLevel::Info) {
        std::fprintf(stderr, "%s\n", line.text.c_str());
    } else {
        // Passing data() to %s needs null-terminated text; the table's names and the fallback are
        // string literals, so they qualify.
        std::fprintf(stderr, "[%s] %s\n", ToString(level).data(), line.text.c_str());
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order of creation, since each puts back the sink it
    // found.
    Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const auto& line : lines_) {
        if (line.level == level && line.text == text) return true;
    }
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int count = 0;
    for (const auto& line : lines_) {
        // Whole-text equality at any level: "load" does not count "load done".
        if (line.text == text) ++count;
    }
    return count;
}

}  // namespace unstack::engine
