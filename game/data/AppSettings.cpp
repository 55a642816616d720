/*
 * Reads the game's settings from a JSON content file, checking each value's form before it is
 * taken. A fault never stops the reading outright: it adds a warning and the default stays, so the
 * caller gets a usable object even from a missing file. Plain text members go through one table,
 * while store pages have their own pass because they are a map by platform. StorePageFor later
 * fills the application identifier into the chosen address.
 */
#include "game/data/AppSettings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"

namespace unstack {

namespace {

// Only web addresses: a link the player taps must never start anything but a browser.
bool IsWebAddress(const std::string& text) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is case-sensitive.
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

bool IsLinkTarget(const std::string& text) {
    return IsWebAddress(text) || AppSettings::IsShippedPage(text);
}

bool IsAdsKey(const std::string& text) {
    if (text.size() != 86) return false;
    for (const char c : text) {
        // The cast matters: isalnum is undefined for negative values, which a plain char may hold
        // for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    return true;
}

bool IsAdUnit(const std::string& text) {
    if (text.size() != 16) return false;
    for (const char c : text) {
        // Digits and a to f only; uppercase hexadecimal is refused.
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

// One row of the reading table: the JSON name, the string it fills, the test it must pass, and the
// wording of the warning when it fails. A new text setting needs just another row.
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
        {"privacy_policy_url", &AppSettings::PrivacyPolicyUrl, IsLinkTarget,
         "a web address (http or https) or a page of the content", true},
        {"terms_url", &AppSettings::TermsUrl, IsLinkTarget, "a web address (http or https) or a page of the content",
         false},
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
        // An absent member, or an optional one left empty, keeps its default. A required member
        // that is empty goes on to the test below, fails it, and is reported by its expected form.
        if (it == json.end() || (it->is_string() && it->get<std::string>().empty() && !member.required)) {
            if (member.required) warnings.push_back(std::string(kFile) + ": " + member.name + " is missing");
            continue;
        }
        // The type is tested first because get<std::string> throws on a value that is not a
        // string.
        if (it->is_string() && member.valid(it->get<std::string>())) {
            settings.*member.field = it->get<std::string>();
        } else {
            warnings.push_back(std::string(kFile) + ": " + member.name + " is not " + member.shape);
        }
    }
    // Without this member the default pages stay. If it is present but not an object, the list
    // ends up empty.
    if (const auto it = json.find("store_pages"); it != json.end()) {
        // The file's list replaces the default whole: a platform left out has no store.
        settings.StorePages.clear();
        if (!it->is_object()) {
            warnings.push_back(std::string(kFile) + ": store_pages is not an object of addresses by platform");
        } else {
            for (const auto& [platform, address] : it->items()) {
                // A colon anywhere is enough, so addresses with schemes other than http pass too.
                // An empty string is skipped without a warning and leaves that platform with no
                // page.
                if (address.is_string() && address.get<std::string>().find(':') != std::string::npos) {
                    settings.StorePages[platform] = address.get<std::string>();
                } else if (!(address.is_string() && address.get<std::string>().empty())) {
                    warnings.push_back(std::string(kFile) + ": store_pages." + platform + " is not an address");
                }
            }
        }
    }
    return settings;
}

// Accepts a relative path to an .html file, checked part by part between slashes.
// "legal/terms.html" passes as "legal" and "terms.html"; "../terms.html" fails on its first part
// and "a//b.html" on the empty one. A colon is not among the allowed characters, so web addresses
// fail here.
bool AppSettings::IsShippedPage(std::string_view text) {
    if (text.empty() || text.front() == '/' || !text.ends_with(".html")) return false;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (const char c : part) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') return false;
        }
        // After the last part `end` is the text's size, so `start` passes it and the loop stops.
        start = end + 1;
    }
    return true;
}

std::string AppSettings::StorePageFor(std::string_view platform, std::string_view applicationIdentifier) const {
    const auto it = StorePages.find(std::string(platform));
    // An unknown platform and an empty entry both give an empty string, which means no store page.
    if (it == StorePages.end() || it->second.empty()) return {};
    std::string page = it->second;
    const std::string mark = "{id}";
    // Replaces every mark: "app-{id}" with "demo" becomes "app-demo". The search resumes after the
    // inserted text, so an identifier that itself contained the mark would not be expanded again
    // and the loop still ends.
    for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + applicationIdentifier.size()))
        page.replace(at, mark.size(), applicationIdentifier);
    return page;
}

}  // namespace unstack
