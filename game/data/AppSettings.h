#pragma once

#include <string>
#include <vector>

namespace unstack::engine {
class ContentSource;
}

namespace unstack {

// The application's own settings, beside the game's configuration: addresses and keys that
// belong to the published app rather than to the game's rules. Read from "settings.json".
struct AppSettings {
    static constexpr const char* kFile = "settings.json";

    // Where the pause popup's and the consent popup's privacy links lead; empty: the links do
    // nothing.
    std::string PrivacyPolicyUrl;

    // A missing or unreadable file, or a member of the wrong kind, is a warning in `warnings`;
    // what cannot be read keeps its empty value.
    static AppSettings Read(const engine::ContentSource& content, std::vector<std::string>& warnings);
};

}  // namespace unstack
