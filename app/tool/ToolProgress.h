#pragma once

#include <cstddef>
#include <iosfwd>
#include <string_view>

namespace unstack::tool {

// A one-line "[i/n] what" on standard error while a long command runs, rewritten in place and
// cleared at the end; silent unless the stream is the process's standard error on a terminal,
// so logs and pipes stay clean.
class ToolProgress {
public:
    explicit ToolProgress(std::ostream& err);
    ~ToolProgress();
    ToolProgress(const ToolProgress&) = delete;
    ToolProgress& operator=(const ToolProgress&) = delete;

    void Step(std::size_t done, std::size_t total, std::string_view what);
    // Clears the line; also before anything else is written to the stream.
    void Clear();
    bool Shown() const { return enabled_; }

private:
    std::ostream& err_;
    bool enabled_ = false;
    std::size_t width_ = 0;  // of the line on screen
};

}  // namespace unstack::tool
