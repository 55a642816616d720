#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace unstack::engine {
class ContentSource;
}

namespace unstack {

// The game's sound table as authored in "sounds.json": which clip of the platform's audio library
// plays under which name, and how loud. Configuration, not code, so a sound can be retuned or
// swapped without a build.
struct SoundTable {
    static constexpr const char* kFile = "sounds.json";
    // A line per sound: a few kB even for hundreds of them.
    static constexpr std::size_t kMaxTextBytes = 256u << 10;

    struct Entry {
        std::string Name;
        std::string Clip;
        float Volume = 1.0f;
    };

    // In authored order; a name may appear twice, and then the first entry is the one played.
    std::vector<Entry> Sounds;

    // A missing or malformed file leaves the table empty; a faulty entry is left out and a volume
    // outside 0..1 is clamped. Each fault is one line in `warnings`, naming the file and the reason.
    static SoundTable Read(const engine::ContentSource& content, std::vector<std::string>& warnings);
};

}  // namespace unstack
