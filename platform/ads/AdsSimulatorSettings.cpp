/*
 * Turns the ad simulator's settings into checked values from two sources, the settings file and
 * text options. An option goes through SetOption to Set, where ValueFromText makes of its text the
 * JSON value the file would hold, so both sources pass the same type and range checks in
 * ApplyMember. The file's side ends in ApplySection, which hands over the section's members one by
 * one. A refused member of the file becomes a warning and the others still apply, while a refused
 * option returns false with a message and changes nothing.
 */
#include "platform/ads/AdsSimulatorSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/content/ContentSource.h"
#include "engine/content/ContentText.h"
#include "engine/core/EnumNames.h"

namespace unstack::platform {

namespace {

using nlohmann::json;

// The longest time Seconds accepts, in seconds; it bounds latencies, the ad's length and the close
// delay alike.
constexpr double kMaxSeconds = 3600.0;

std::optional<double> Rate(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double rate = value.get<double>();
    // Written as a negated "in range" test, so that a NaN, which fails every comparison, is
    // refused too. Both ends are allowed: 0 and 1 are good rates.
    if (!(rate >= 0.0 && rate <= 1.0)) return std::nullopt;
    return rate;
}

std::optional<float> Seconds(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double seconds = value.get<double>();
    // The check is on the double, before the narrowing to float, and 0 passes: a caller that needs
    // more than 0 tests that itself, as "ad_length" does.
    if (!(seconds >= 0.0 && seconds <= kMaxSeconds)) return std::nullopt;
    return static_cast<float>(seconds);
}

// The viewer's actions as the settings file and the options spell them.
constexpr auto kAdViewerActionNames = engine::MakeEnumNames<AdViewerAction>({
    {AdViewerAction::Watch, "watch"},
    {AdViewerAction::CloseEarly, "close_early"},
    {AdViewerAction::Click, "click"},
});

std::optional<AdViewerAction> ActionNamed(std::string_view name) {
    return kAdViewerActionNames.Parse(name);
}

// Applies one member; false with `error` set leaves `s` as it was.
bool ApplyMember(AdsSimulatorSettings& s, const std::string& key, const json& value, std::string& error) {
    // Quotes the refused value as JSON, so a text shows with its quotes and cannot be mistaken for
    // a number in the message.
    const auto fail = [&](const char* expected) {
        error = "'" + key + "' must be " + expected + ", not " + value.dump();
        return false;
    };
    if (key == "seed") {
        // Only a non-negative integer counts as unsigned to the JSON library: 7 passes, while -7
        // and 7.0 are refused.
        if (!value.is_number_unsigned()) return fail("a whole number of 0 or more");
        s.seed = value.get<std::uint64_t>();
    } else if (key == "fill" || key == "interstitial_fill" || key == "rewarded_fill") {
        const auto rate = Rate(value);
        if (!rate) return fail("a number from 0 to 1");
        // Each line leaves out the other format's key, so "fill" passes both and sets both rates,
        // while "rewarded_fill" skips the first and sets only the second.
        if (key != "rewarded_fill") s.interstitialFill = *rate;
        if (key != "interstitial_fill") s.rewardedFill = *rate;
    } else if (key == "load_failure_rate" || key == "display_failure_rate") {
        const auto rate = Rate(value);
        if (!rate) return fail("a number from 0 to 1");
        (key == "load_failure_rate" ? s.loadFailureRate : s.displayFailureRate) = *rate;
    } else if (key == "load_latency") {
        std::optional<float> min;
        std::optional<float> max;
        if (value.is_array() && value.size() == 2) {
            min = Seconds(value[0]);
            max = Seconds(value[1]);
        } else {
            // A single number is a fixed latency: 1.5 gives min and max of 1.5. An array of any
            // size but two also comes here and is refused, since it is not a number.
            min = max = Seconds(value);
        }
        // Both ends are checked before either is stored, so a bad pair such as [2, 0.5] cannot
        // leave a new minimum beside an old maximum.
        if (!min || !max || *min > *max) return fail("seconds, or [min, max] seconds with min <= max");
        s.minLoadLatency = *min;
        s.maxLoadLatency = *max;
    } else if (key == "ad_length" || key == "close_after") {
        const auto seconds = Seconds(value);
        // An ad must last some time, but a "close_after" of 0 is good: the close button is then
        // there from the start.
        if (!seconds || (key == "ad_length" && *seconds <= 0.0f)) return fail("seconds, more than 0");
        (key == "ad_length" ? s.adLength : s.closeAfter) = *seconds;
    } else if (key == "banner") {
        if (!value.is_boolean()) return fail("true or false");
        s.banner = value.get<bool>();
    } else if (key == "viewer") {
        if (value.is_string()) {
            const auto name = value.get<std::string>();
            if (name == "player") {
                // The odds keep their values here; they are just not used while `simulatedViewer`
                // is false.
                s.simulatedViewer = false;
                return true;
            }
            const auto action = ActionNamed(name);
            if (!action) return fail("\"watch\", \"close_early\", \"click\", \"player\" or odds");
            s.simulatedViewer = true;
            s.viewer = AdViewerOdds::Always(*action);
            return true;
        }
        if (!value.is_object()) return fail("\"watch\", \"close_early\", \"click\", \"player\" or odds");
        // Starts from zeros rather than the struct's defaults, so an action the object leaves out
        // gets no weight: {"click": 1} means the viewer clicks every time.
        AdViewerOdds odds{0.0, 0.0, 0.0};
        for (const auto& [name, weight] : value.items()) {
            const auto action = ActionNamed(name);
            if (!action || !weight.is_number() || !(weight.get<double>() >= 0.0) ||
                !std::isfinite(weight.get<double>())) {
                return fail("odds of watch, close_early and click, each 0 or more");
            }
            const double w = weight.get<double>();
            (*action == AdViewerAction::Watch        ? odds.watch
             : *action == AdViewerAction::CloseEarly ? odds.closeEarly
                                                     : odds.click) = w;
        }
        // Weights of zero throughout, or an empty object, would leave nothing to choose from when
        // an ad is shown. The sum is otherwise free: 2, 1, 1 means the same as 0.5, 0.25, 0.25.
        if (!(odds.Total() > 0.0)) return fail("odds with at least one above 0");
        s.simulatedViewer = true;
        s.viewer = odds;
    } else {
        error = "unknown key '" + key + "'";
        return false;
    }
    return true;
}

// Reads a text that is a finite number from start to end. Trailing characters ("0.5s"), an empty
// text, a value beyond double's range ("1e999") and the "inf" and "nan" that strtod accepts all
// give nullopt.
std::optional<double> NumberText(std::string_view text) {
    const std::string copy(text);
    if (copy.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno != 0 || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The text of an option as the JSON value the file would hold.
std::optional<json> ValueFromText(std::string_view key, std::string_view text) {
    if (key == "viewer") {
        // Without "=" the text is an action's name or "player", which ApplyMember tells apart.
        if (text.find('=') == std::string_view::npos) return json(std::string(text));
        json odds = json::object();
        std::size_t start = 0;
        // Takes one "name=weight" a pass. In "watch=0.7,click=0.1" the first comma is at 9, so the
        // next part starts at 10; the last part ends at the size, 19, and start becomes 20, which
        // ends the loop. Because start may equal the size, a trailing comma yields an empty part
        // and is refused. A name given twice keeps its last weight.
        while (start <= text.size()) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::string_view part = text.substr(start, comma - start);
            const std::size_t eq = part.find('=');
            if (eq == std::string_view::npos) return std::nullopt;
            const auto weight = NumberText(part.substr(eq + 1));
            if (!weight) return std::nullopt;
            odds[std::string(part.substr(0, eq))] = *weight;
            start = comma + 1;
        }
        return odds;
    }
    if (key == "banner") {
        if (text == "true" || text == "on" || text == "1") return json(true);
        if (text == "false" || text == "off" || text == "0") return json(false);
        // Other text goes on as a string, so that ApplyMember refuses it with the message that
        // names what it expects. The seed below does the same.
        return json(std::string(text));
    }
    if (key == "seed") {
        const std::string copy(text);
        // Digits only, because strtoull would take "-1" and wrap it to a huge number. The seed
        // also stays clear of NumberText: a double cannot hold every 64-bit integer exactly.
        if (copy.empty() || copy.find_first_not_of("0123456789") != std::string::npos) return json(copy);
        errno = 0;
        const unsigned long long seed = std::strtoull(copy.c_str(), nullptr, 10);
        if (errno != 0) return json(copy);
        return json(static_cast<std::uint64_t>(seed));
    }
    if (key == "load_latency") {
        // "0.5..2" splits at index 3 into "0.5" and "2". A text without ".." falls through to the
        // plain number below.
        if (const std::size_t dots = text.find(".."); dots != std::string_view::npos) {
            const auto min = NumberText(text.substr(0, dots));
            const auto max = NumberText(text.substr(dots + 2));
            if (!min || !max) return std::nullopt;
            return json::array({*min, *max});
        }
    }
    // Serves the remaining keys, unknown ones included: ApplyMember is what refuses a key.
    if (const auto number = NumberText(text)) return json(*number);
    return json(std::string(text));
}

}  // namespace

// Gives the whole weight to one action, so the total is 1 and any draw picks that action.
AdViewerOdds AdViewerOdds::Always(AdViewerAction action) {
    return {action == AdViewerAction::Watch ? 1.0 : 0.0, action == AdViewerAction::CloseEarly ? 1.0 : 0.0,
            action == AdViewerAction::Click ? 1.0 : 0.0};
}

// Loads still get their answers, but as failures: a draw is never below a fill rate of 0. The
// other members keep their defaults.
AdsSimulatorSettings AdsSimulatorSettings::Quiet() {
    AdsSimulatorSettings quiet;
    quiet.interstitialFill = 0.0;
    quiet.rewardedFill = 0.0;
    quiet.banner = false;
    return quiet;
}

AdsSimulatorSettings AdsSimulatorSettings::Read(const engine::ContentSource& content,
                                                std::vector<std::string>& warnings) {
    AdsSimulatorSettings settings;
    // A file that cannot be read at all (missing, oversized, not JSON) is said once, by the app
    // settings read from the same file at every start, with the simulator among what falls back.
    const engine::ContentJson file = engine::ReadContentJson(content, kFile, kMaxTextBytes);
    if (file.Ok() && file.value.is_object()) settings.ApplySection(file.value, warnings);
    return settings;
}

// Unlike Read, this reports a text that is not a JSON object, and it starts from the current
// values rather than fresh defaults.
void AdsSimulatorSettings::ApplySettingsText(std::string_view fileText, std::vector<std::string>& warnings) {
    const engine::JsonParse file = engine::ParseJson(fileText);
    if (!file.Ok() || !file.value.is_object()) {
        warnings.push_back(std::string(kFile) + ": not a JSON object; the ad simulator keeps its defaults");
        return;
    }
    ApplySection(file.value, warnings);
}

void AdsSimulatorSettings::ApplySection(const json& file, std::vector<std::string>& warnings) {
    const std::string where = std::string(kFile) + " " + kSection + ": ";
    const auto section = file.find(kSection);
    // A file without the section is normal and gives no warning; a section of the wrong type does.
    if (section == file.end()) return;
    if (!section->is_object()) {
        warnings.push_back(where + "not an object; the defaults stay");
        return;
    }
    for (const auto& [key, value] : section->items()) {
        std::string error;
        // "fill" is a shorthand of the options; the file names each format.
        if (key == "fill" || !ApplyMember(*this, key, value, error)) {
            if (key == "fill") error = "unknown key 'fill'";
            warnings.push_back(where + error + "; it keeps its value");
        }
    }
}

bool AdsSimulatorSettings::Set(std::string_view key, std::string_view value, std::string& error) {
    const auto parsed = ValueFromText(key, value);
    if (!parsed) {
        error = "'" + std::string(key) + "' cannot read '" + std::string(value) + "'";
        return false;
    }
    // The change is made on a copy and taken over only when it succeeded, which keeps the promise
    // that a failed Set changes nothing.
    AdsSimulatorSettings changed = *this;
    if (!ApplyMember(changed, std::string(key), *parsed, error)) return false;
    *this = changed;
    return true;
}

bool AdsSimulatorSettings::SetOption(std::string_view option, std::string_view value, std::string& error) {
    if (!IsOption(option)) {
        error = "'" + std::string(option) + "' is not an ad simulator option";
        return false;
    }
    // "--ad-close-after" loses its prefix and becomes "close-after", then "close_after", the key
    // that Set knows.
    std::string key(option.substr(kOptionPrefix.size()));
    for (char& c : key) {
        if (c == '-') c = '_';
    }
    // "--ad-length" rather than "--ad-ad-length".
    if (key == "length") key = "ad_length";
    if (!Set(key, value, error)) {
        error = std::string(option) + ": " + error;
        return false;
    }
    return true;
}

// The adjacent literals join into one string. It is written by hand, so a key added to ApplyMember
// needs its line here as well.
const char* AdsSimulatorSettings::OptionsHelp() {
    return "  --ad-seed N                    the simulated ad network's seed\n"
           "  --ad-fill R                    the chance 0..1 that a load finds an ad (both kinds)\n"
           "  --ad-interstitial-fill R       the same for interstitials only\n"
           "  --ad-rewarded-fill R           the same for rewarded videos only\n"
           "  --ad-load-latency S[..S]       seconds from a load to its answer\n"
           "  --ad-load-failure-rate R       the chance that a load fails outright\n"
           "  --ad-display-failure-rate R    the chance that showing a ready ad fails\n"
           "  --ad-viewer V                  watch, close_early, click, player, or odds\n"
           "                                 (watch=0.7,close_early=0.2,click=0.1)\n"
           "  --ad-length S                  seconds an ad plays\n"
           "  --ad-close-after S             seconds before an ad's close button shows\n"
           "  --ad-banner on|off             whether the banner shows\n";
}

// The stream prints up to six significant digits, so a weight with more of them comes back from
// Set slightly rounded.
std::string DescribeViewer(const AdsSimulatorSettings& settings) {
    if (!settings.simulatedViewer) return "player";
    std::ostringstream out;
    out << "watch=" << settings.viewer.watch << ",close_early=" << settings.viewer.closeEarly
        << ",click=" << settings.viewer.click;
    return out.str();
}

}  // namespace unstack::platform
