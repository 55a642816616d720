#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace unstack::engine {
class ContentSource;
}

namespace unstack {

// The application's own settings, beside the game's configuration: addresses and keys that
// belong to the published app rather than to the game's rules. Read from "settings.json".
struct AppSettings {
    static constexpr const char* kFile = "settings.json";
    // A handful of keys and links: a few hundred bytes. The ad simulator's section of the same
    // file is read with the same bound.
    static constexpr std::size_t kMaxTextBytes = 64u << 10;
    // What the game does without the file, said in the one warning when it cannot be read.
    static constexpr const char* kFallback =
        "falling back to no privacy address (the privacy links do nothing), no analytics collector "
        "(events stay in the data folder), no ad or attribution keys, and the ad simulator's defaults";

    // Where the consent popup's privacy and terms links lead: a web address, or the path of a
    // page that ships in the content ("legal/privacy.html"; see IsShippedPage). Empty: the link
    // does nothing.
    std::string PrivacyPolicyUrl;
    std::string TermsUrl;
    // The store page the five-star rating opens, by platform ("android", "desktop", "web"), with
    // "{id}" standing for the application's identifier. A platform with none has no store: the
    // rating thanks the player and opens nothing. Absent from the file: the phone's store only.
    std::map<std::string, std::string> StorePages{{"android", "market://details?id={id}"}};
    // The ad network's key for this app (86 letters, digits and dashes) and its three ad units
    // (16 lowercase hexadecimal digits each).
    std::string AdsSdkKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    // The attribution service's developer key (22 letters and digits).
    std::string AttributionDevKey;
    // Where analytics events are posted; empty: they are written to a file in the data folder.
    std::string AnalyticsCollectorUrl;

    // A page that ships with the game: a relative path inside the content, of letters, digits,
    // '-', '_', '.' and '/', with no empty, "." or ".." part, ending in ".html".
    static bool IsShippedPage(std::string_view text);
    // The store page for the platform with the identifier in place; empty when it has none.
    std::string StorePageFor(std::string_view platform, std::string_view applicationIdentifier) const;

    // A missing, oversized or unreadable file is one warning in `warnings` that names what falls
    // back; a member missing or not of its shape is a warning of its own; what cannot be read
    // stays empty.
    static AppSettings Read(const engine::ContentSource& content, std::vector<std::string>& warnings);
};

}  // namespace unstack
