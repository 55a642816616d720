/*
 * Sorts a command's words into switches and name-value pairs in one pass, stopping at the first
 * fault, which it keeps as text. Get and Has then look names up in what Parse stored. The stored
 * names and values are views into the argument words, so those words must outlive the ToolArgs
 * object.
 */
#include "app/tool/ToolArgs.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "platform/storage/DataDirectory.h"

namespace unstack::tool {

bool ToolArgs::Parse(std::span<const std::string_view> args, std::span<const std::string_view> known,
                     std::span<const std::string_view> switches) {
    // Clearing first lets one object parse again without leftovers from the call before.
    values_.clear();
    switches_.clear();
    error_.clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A bare "--" is refused here as well, since no name follows it.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error_ = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string_view> value;
        // Only the first '=' splits, so "--out=a=b" gives the name "out" and the value "a=b".
        // "--out=" gives an empty value, which counts as given and takes no following word.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Switches are looked up before valued flags, so a name listed in both would act as a
        // switch.
        if (std::find(switches.begin(), switches.end(), name) != switches.end()) {
            if (value) {
                error_ = "option '--" + std::string(name) + "' takes no value";
                return false;
            }
            if (Has(name)) {
                error_ = "option '--" + std::string(name) + "' given twice";
                return false;
            }
            switches_.push_back(name);
            continue;
        }
        if (std::find(known.begin(), known.end(), name) == known.end()) {
            error_ = "unknown option '--" + std::string(name) + "'";
            return false;
        }
        if (Get(name)) {
            error_ = "option '--" + std::string(name) + "' given twice";
            return false;
        }
        if (!value) {
            // The next word is the value even when it starts with '-': seeds may be negative.
            if (i + 1 >= args.size()) {
                error_ = "option '--" + std::string(name) + "' needs a value";
                return false;
            }
            // Moving `i` on keeps the loop from reading the value as a flag of its own.
            value = args[++i];
        }
        values_.emplace_back(name, *value);
    }
    return true;
}

bool ToolArgs::Has(std::string_view name) const {
    return std::find(switches_.begin(), switches_.end(), name) != switches_.end();
}

bool ToolArgs::AsksForHelp(std::span<const std::string_view> args) {
    // Each word is tested whatever stands before it, so this can be asked before Parse and without
    // a list of known flags.
    return std::any_of(args.begin(), args.end(),
                       [](std::string_view arg) { return arg == "--help" || arg == "-h"; });
}

std::optional<std::string_view> ToolArgs::Get(std::string_view name) const {
    for (const auto& [key, value] : values_) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::optional<std::int32_t> ToolArgs::ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading space or '+', and reports 2147483648 as out of range.
    // Comparing `ptr` with the end refuses trailing text such as "12x".
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::filesystem::path DataFolderOf(const ToolArgs& flags, std::string_view command, std::ostream& err) {
    // A missing flag and an empty --data-dir both reach Resolve as an empty string.
    auto directory = platform::DataDirectory::Resolve(std::string(flags.Get("data-dir").value_or("")));
    if (directory.empty()) {
        err << "unstack-tool " << command << ": no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir\n";
    }
    return directory;
}

}  // namespace unstack::tool
