#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace unstack::engine {
class ContentSource;
}

namespace unstack::platform {

// What the simulated person in front of a shown ad does with it.
enum class AdViewerAction {
    Watch,       // watches to the end, then closes it
    CloseEarly,  // closes it as soon as it may, before the end (a rewarded video pays nothing)
    Click,       // taps the ad, follows it to the sponsor's page, and the ad closes
};

// How often the viewer does each; the weights need not add up to 1.
struct AdViewerOdds {
    double watch = 1.0;
    double closeEarly = 0.0;
    double click = 0.0;

    static AdViewerOdds Always(AdViewerAction action);
    double Total() const { return watch + closeEarly + click; }
};

// How the simulated ad network behaves. Every draw comes from `seed`, so the same settings and
// the same requests give the same run. Times are seconds of real (unscaled) time.
//
// Read from the section "ads_simulator" of settings.json, and set member by member by code (the
// tool's options). The keys, as in the file and for Set:
//   seed                  whole number
//   fill                  both fills at once (Set only)
//   interstitial_fill     0..1: the chance that a load finds an interstitial
//   rewarded_fill         0..1: the same for rewarded videos
//   load_latency          seconds from a load to its answer: a number, or [min, max] ("min..max")
//   load_failure_rate     0..1: the chance that a load fails outright (before any fill)
//   display_failure_rate  0..1: the chance that showing a ready ad fails
//   viewer                "watch", "close_early", "click", "player" (nobody but a tap ends an ad),
//                         or odds: {"watch": 0.7, "close_early": 0.2, "click": 0.1}
//                         ("watch=0.7,close_early=0.2,click=0.1")
//   ad_length             seconds an interstitial or video plays
//   close_after           seconds before the close button shows (no later than the end)
//   banner                whether a banner shows when the game asks for one
struct AdsSimulatorSettings {
    static constexpr const char* kFile = "settings.json";
    static constexpr const char* kSection = "ads_simulator";
    // The whole file's bound, as the app settings read from the same file have it.
    static constexpr std::size_t kMaxTextBytes = 64u << 10;

    std::uint64_t seed = 1;
    double interstitialFill = 0.9;
    double rewardedFill = 0.85;
    float minLoadLatency = 0.5f;
    float maxLoadLatency = 2.0f;
    double loadFailureRate = 0.05;
    double displayFailureRate = 0.02;
    // Without a simulated viewer only a tap on the close button ends an ad.
    bool simulatedViewer = true;
    AdViewerOdds viewer{0.8, 0.1, 0.1};
    float adLength = 5.0f;
    float closeAfter = 3.0f;
    bool banner = true;

    // No ad ever fills and no banner shows: pictures and render tests stay the same with consent.
    static AdsSimulatorSettings Quiet();

    // The defaults above with the file's section over them. A missing file or section leaves the
    // defaults; a fault (unreadable JSON, an unknown key, a value out of range) is a warning in
    // `warnings` and leaves that member as it was.
    static AdsSimulatorSettings Read(const engine::ContentSource& content,
                                     std::vector<std::string>& warnings);
    // The section's members from the text of a whole settings file, over the current values.
    void ApplySettingsText(std::string_view fileText, std::vector<std::string>& warnings);
    // The same from the parsed file, an object.
    void ApplySection(const nlohmann::json& file, std::vector<std::string>& warnings);

    // One member by its key, its value as text ("0.5", "0.5..2", "click", "watch=0.5,click=0.5",
    // "true"); false with `error` set (and nothing changed) when the key or the value is not good.
    bool Set(std::string_view key, std::string_view value, std::string& error);
    // The same from a command-line option named after the key: "--ad-fill 0.5",
    // "--ad-viewer click", "--ad-load-latency 0.5..2" (dashes for the key's underscores;
    // "--ad-length" for ad_length).
    static constexpr std::string_view kOptionPrefix = "--ad-";
    static bool IsOption(std::string_view option) { return option.starts_with(kOptionPrefix); }
    bool SetOption(std::string_view option, std::string_view value, std::string& error);
    // One line for each option, for a program's usage text.
    static const char* OptionsHelp();
};

// The odds as text, in the form Set reads ("player" without a simulated viewer).
std::string DescribeViewer(const AdsSimulatorSettings& settings);

}  // namespace unstack::platform
