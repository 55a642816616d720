#include "game/data/AppSettings.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"

namespace unstack {

namespace {

// Only web addresses: a link the player taps must never start anything but a browser.
bool IsWebAddress(const std::string& text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

}  // namespace

AppSettings AppSettings::Read(const engine::ContentSource& content, std::vector<std::string>& warnings) {
    AppSettings settings;
    const auto text = content.ReadText(kFile);
    if (!text) {
        warnings.push_back(std::string(kFile) + ": the file is missing; the app's links do nothing");
        return settings;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        warnings.push_back(std::string(kFile) + ": not a JSON object; the app's links do nothing");
        return settings;
    }
    if (const auto it = json.find("privacy_policy_url"); it != json.end()) {
        if (it->is_string() && IsWebAddress(it->get<std::string>())) {
            settings.PrivacyPolicyUrl = it->get<std::string>();
        } else {
            warnings.push_back(std::string(kFile) +
                               ": privacy_policy_url is not a web address (http or https)");
        }
    } else {
        warnings.push_back(std::string(kFile) + ": privacy_policy_url is missing");
    }
    return settings;
}

}  // namespace unstack
