#include "game/services/SoundTable.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"

namespace unstack {

SoundTable SoundTable::Read(const engine::ContentSource& content, std::vector<std::string>& warnings) {
    SoundTable table;
    const std::string file = kFile;
    const auto text = content.ReadText(kFile);
    if (!text) {
        warnings.push_back(file + ": the file is missing; the game plays no sound");
        return table;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    const auto sounds = json.is_object() ? json.find("Sounds") : json.end();
    if (json.is_discarded() || !json.is_object() || sounds == json.end() || !sounds->is_array()) {
        warnings.push_back(file + ": expected an object with a \"Sounds\" array; the game plays no sound");
        return table;
    }
    for (std::size_t i = 0; i < sounds->size(); ++i) {
        const auto& item = (*sounds)[i];
        const std::string where = file + ": sound " + std::to_string(i);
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
            warnings.push_back(where + " (" + name->get<std::string>() +
                               ") needs a Volume from 0 to 1; left out");
            continue;
        }
        Entry entry{name->get<std::string>(), clip->get<std::string>(), volume->get<float>()};
        if (!(entry.Volume >= 0.0f && entry.Volume <= 1.0f)) {
            warnings.push_back(where + " (" + entry.Name + "): Volume " + volume->dump() +
                               " is outside 0 to 1; clamped");
            entry.Volume = std::clamp(entry.Volume, 0.0f, 1.0f);
        }
        table.Sounds.push_back(std::move(entry));
    }
    return table;
}

}  // namespace unstack
