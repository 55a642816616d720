#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace unstack::tool {

// The flags of one tool command: "--name value" or "--name=value", each taking a value, and the
// switches that take none ("--json"); each given at most once. Commands declare the names they
// know; anything else is an error.
class ToolArgs {
public:
    // False on an unknown flag, a stray word, a flag given twice or a missing value; Error() says which.
    bool Parse(std::span<const std::string_view> args, std::span<const std::string_view> known,
               std::span<const std::string_view> switches = {});

    std::optional<std::string_view> Get(std::string_view name) const;
    // Whether the switch `name` was given.
    bool Has(std::string_view name) const;
    // Whether --help or -h is among `args`.
    static bool AsksForHelp(std::span<const std::string_view> args);
    const std::string& Error() const { return error_; }

    // A whole decimal 32-bit integer, optionally negative; nothing before or after it.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);

private:
    std::vector<std::pair<std::string_view, std::string_view>> values_;
    std::vector<std::string_view> switches_;
    std::string error_;
};

// The player's data folder a command reads: --data-dir when given, else where the game keeps it.
// Empty, after saying so on `err`, when there is none (no XDG_DATA_HOME or HOME).
std::filesystem::path DataFolderOf(const ToolArgs& flags, std::string_view command, std::ostream& err);

}  // namespace unstack::tool
