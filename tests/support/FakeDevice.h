#pragma once

#include <string>
#include <vector>

#include "engine/sdk/Device.h"

namespace unstack::testing {

// The machine as a test sees it: every address the game opens is kept, in order, and the
// identifier, the network and the build kind are whatever the test sets.
class FakeDevice : public engine::IDevice {
public:
    std::vector<std::string> openedUrls;
    std::string applicationIdentifier = "org.unstack.test";
    bool networkReachable = true;
    bool developmentBuild = false;  // a release build unless the test says otherwise
    // What OpenUrl answers: false plays a machine on which nothing can open an address.
    bool canOpenUrls = true;
    // A phone, whose store the rating's default address opens.
    std::string platformName = "android";
    // The system's languages; none unless the test sets them, so the game starts in English.
    std::vector<std::string> preferredLanguages;

    bool OpenUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return canOpenUrls;
    }
    std::string ApplicationIdentifier() const override { return applicationIdentifier; }
    bool IsNetworkReachable() const override { return networkReachable; }
    bool IsDevelopmentBuild() const override { return developmentBuild; }
    std::string PlatformName() const override { return platformName; }
    std::string ShippedPageUrl(std::string_view contentPath) const override {
        return "shipped:" + std::string(contentPath);
    }
    std::vector<std::string> PreferredLanguages() const override { return preferredLanguages; }
};

}  // namespace unstack::testing
