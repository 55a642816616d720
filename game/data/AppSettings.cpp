#include "game/data/AppSettings.h"

#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"

namespace unstack {

namespace {

// Only web addresses: a link the player taps must never start anything but a browser.
bool IsWebAddress(const std::string& text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

bool IsAdsKey(const std::string& text) {
    if (text.size() != 86) return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    return true;
}

bool IsAdUnit(const std::string& text) {
    if (text.size() != 16) return false;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    }
    return true;
}

bool IsDevKey(const std::string& text) {
    if (text.size() != 22) return false;
    for (const char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

struct Member {
    const char* name;
    std::string AppSettings::*field;
    std::function<bool(const std::string&)> valid;
    const char* shape;
    bool required;
};

}  // namespace

AppSettings AppSettings::Read(const engine::ContentSource& content, std::vector<std::string>& warnings) {
    AppSettings settings;
    const engine::ContentJson file = engine::ReadContentJson(content, kFile, kMaxTextBytes);
    if (!file.Ok()) {
        warnings.push_back(file.fault + "; " + kFallback);
        return settings;
    }
    const nlohmann::json& json = file.value;
    if (!json.is_object()) {
        warnings.push_back(std::string(kFile) + ": not a JSON object; " + kFallback);
        return settings;
    }
    const Member members[] = {
        {"privacy_policy_url", &AppSettings::PrivacyPolicyUrl, IsWebAddress, "a web address (http or https)",
         true},
        {"ads_sdk_key", &AppSettings::AdsSdkKey, IsAdsKey, "86 letters, digits and dashes", true},
        {"banner_ad_unit_id", &AppSettings::BannerAdUnitId, IsAdUnit, "16 lowercase hexadecimal digits",
         true},
        {"interstitial_ad_unit_id", &AppSettings::InterstitialAdUnitId, IsAdUnit,
         "16 lowercase hexadecimal digits", true},
        {"rewarded_ad_unit_id", &AppSettings::RewardedAdUnitId, IsAdUnit, "16 lowercase hexadecimal digits",
         true},
        {"attribution_dev_key", &AppSettings::AttributionDevKey, IsDevKey, "22 letters and digits", true},
        // Unset in a build that keeps its analytics on the machine.
        {"analytics_collector_url", &AppSettings::AnalyticsCollectorUrl, IsWebAddress,
         "a web address (http or https)", false},
    };
    for (const Member& member : members) {
        const auto it = json.find(member.name);
        if (it == json.end() || (it->is_string() && it->get<std::string>().empty() && !member.required)) {
            if (member.required) warnings.push_back(std::string(kFile) + ": " + member.name + " is missing");
            continue;
        }
        if (it->is_string() && member.valid(it->get<std::string>())) {
            settings.*member.field = it->get<std::string>();
        } else {
            warnings.push_back(std::string(kFile) + ": " + member.name + " is not " + member.shape);
        }
    }
    return settings;
}

}  // namespace unstack
