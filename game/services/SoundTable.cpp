/*
 * Turns the JSON sound list into a SoundTable, judging each entry on its own so that one bad entry
 * does not cost the others. A fault in the file itself ends the read with an empty table. Problems
 * go to the caller's warnings; none is thrown or logged here.
 */
#include "game/services/SoundTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"

namespace unstack {

SoundTable SoundTable::Read(const engine::ContentSource& content, std::vector<std::string>& warnings) {
    SoundTable table;
    const std::string file = kFile;
    const engine::ContentJson read = engine::ReadContentJson(content, kFile, kMaxTextBytes);
    if (!read.Ok()) {
        warnings.push_back(read.fault + "; the game plays no sound");
        return table;
    }
    const nlohmann::json& json = read.value;
    // A root that is not an object gets end() as a placeholder, and the test below rejects it
    // before the iterator is dereferenced.
    const auto sounds = json.is_object() ? json.find("Sounds") : json.end();
    if (!json.is_object() || sounds == json.end() || !sounds->is_array()) {
        warnings.push_back(file + ": expected an object with a \"Sounds\" array; the game plays no sound");
        return table;
    }
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const auto& item = (*sounds)[i];
        const std::string where = file + ": sound " + std::to_string(i);
        // Gives null for a key that is absent, not a string or empty, so one null test covers all
        // three. It is called only after the item has proved to be an object.
        const auto nonEmptyText = [&item](const char* key) -> const nlohmann::json* {
            const auto it = item.find(key);
            return it != item.end() && it->is_string() && !it->get<std::string>().empty() ? &*it : nullptr;
        };
        if (!item.is_object()) {
            warnings.push_back(where + " is not an object; left out");
            continue;
        }
        const nlohmann::json* name = nonEmptyText("Name");
        const nlohmann::json* clip = nonEmptyText("Clip");
        const auto volume = item.find("Volume");
        if (name == nullptr || clip == nullptr) {
            warnings.push_back(where + " needs a Name and a Clip, each a non-empty text; left out");
            continue;
        }
        if (volume == item.end() || !volume->is_number()) {
            warnings.push_back(where + " (" + engine::EscapeForLine(name->get<std::string>()) +
                               ") needs a Volume from 0 to 1; left out");
            continue;
        }
        // Clamped as a double: a volume past the range of a float must not be converted first.
        const double written = volume->get<double>();
        // Filled by position: Name and Clip are both strings, so reordering them in Entry would
        // still compile and swap them.
        Entry entry{name->get<std::string>(), clip->get<std::string>(),
                    static_cast<float>(std::clamp(written, 0.0, 1.0))};
        // Out of range is a warning, not a rejection: a written 1.5 is stored as 1.0 and the entry
        // is kept.
        if (!(written >= 0.0 && written <= 1.0)) {
            warnings.push_back(where + " (" + engine::EscapeForLine(entry.Name) + "): Volume " +
                               volume->dump() + " is outside 0 to 1; clamped");
        }
        table.Sounds.push_back(std::move(entry));
    }
    return table;
}

}  // namespace unstack
