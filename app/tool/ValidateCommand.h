#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace unstack::engine {
class ContentSource;
}

namespace unstack::tool {

// `unstack-tool validate`: loads all of the content with the game's own readers and checks every
// rule they and the game rely on, so a broken file is found before a player meets it.
class ValidateCommand {
public:
    static constexpr std::string_view kName = "validate";
    static constexpr std::string_view kUsage = "usage: unstack-tool validate [--content DIR]";

    // What was found, for the summary line.
    struct Report {
        std::vector<std::string> faults;  // one escaped line each, "file: reason"
        std::size_t levels = 0;
        std::size_t poolEntries = 0;
        std::size_t templates = 0;
        std::size_t themes = 0;
    };

    // Every fault of the content, in the order: configuration (with the shapes it names), chests,
    // themes against the palette, the authored containers, the palette, sounds, settings, and
    // last the shape files among `shapeFiles` (content paths) that the configuration does not name.
    static Report Check(const engine::ContentSource& content,
                        const std::vector<std::string>& shapeFiles = {});

    // `args` follow the command name. Prints one line per fault to `out` and returns 1, or prints
    // "content ok: ..." and returns 0; 2 after printing a usage fault to `err`.
    static int Run(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);
};

}  // namespace unstack::tool
