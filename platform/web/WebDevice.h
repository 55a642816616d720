#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/Device.h"

namespace unstack::platform {

// The browser as the machine: an address opens in a new tab (window.open, without handing the
// new page a reference back to the game's), the network counts as reachable while the browser says
// it is online, and the identifier and build kind come from the build's configuration.
class WebDevice final : public engine::IDevice {
public:
    // Refuses, with a warning, anything but an http, https or mailto address without control
    // characters: a script address must never run in the game's page.
    bool OpenUrl(std::string_view url) override;
    std::string ApplicationIdentifier() const override;
    bool IsNetworkReachable() const override;
    bool IsDevelopmentBuild() const override;
    std::string PlatformName() const override { return "web"; }
    // The page beside the game's own on the site (the build copies the content's pages there),
    // resolved against the page's address. Empty for a path that could leave the site.
    std::string ShippedPageUrl(std::string_view contentPath) const override;
    // navigator.languages, else navigator.language.
    std::vector<std::string> PreferredLanguages() const override;

    static bool IsOpenableAddress(std::string_view url);
};

}  // namespace unstack::platform
