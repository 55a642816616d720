/*
 * Rewrites one terminal line by returning to its start, and remembers its length so the next text
 * or Clear can cover all of it.
 */
#include "app/tool/ToolProgress.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace unstack::tool {

// The address comparison matters because isatty speaks only for the process's standard error, not
// for another stream passed in.
ToolProgress::ToolProgress(std::ostream& err)
    : err_(err), enabled_(&err == &std::cerr && isatty(STDERR_FILENO) != 0) {}

ToolProgress::~ToolProgress() {
    Clear();
}

void ToolProgress::Step(std::size_t done, std::size_t total, std::string_view what) {
    if (!enabled_) return;
    std::string line = "[" + std::to_string(done) + "/" + std::to_string(total) + "] ";
    line += what;
    // Blank out what is left of a longer line before.
    if (line.size() < width_) line.append(width_ - line.size(), ' ');
    err_ << '\r' << line << std::flush;
    width_ = line.size();
}

void ToolProgress::Clear() {
    if (!enabled_ || width_ == 0) return;
    err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
    width_ = 0;
}

}  // namespace unstack::tool
