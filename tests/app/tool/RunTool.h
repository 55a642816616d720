#pragma once

#include <string>
#include <vector>

namespace unstack::test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs unstack-tool with these arguments (an argument vector, no shell) and collects its output.
ToolRun RunTool(const std::vector<std::string>& args);

}  // namespace unstack::test
