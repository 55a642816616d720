#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unstack::engine {

// What the game asks of the machine it runs on beyond drawing, sound and storage: opening a web
// address or a store link, the application's identifier, whether the network can be reached,
// and whether this is a development build. Focus changes reach the game through its
// application, not through here. Main thread only; no call blocks.
class IDevice {
public:
    virtual ~IDevice() = default;

    // Hands the address to the system (a browser, a store); the game goes on at once. False when
    // nothing could take it; the game never passes an address to a shell.
    virtual bool OpenUrl(std::string_view url) = 0;
    // The application's identifier as stores know it ("org.example.game").
    virtual std::string ApplicationIdentifier() const = 0;
    virtual bool IsNetworkReachable() const = 0;
    // True in builds made for the team: development tools may show themselves.
    virtual bool IsDevelopmentBuild() const = 0;
    // The kind of machine, as the settings name store pages by it: "desktop", "web", "android".
    virtual std::string PlatformName() const = 0;
    // The address OpenUrl takes for a page that ships in the game's content (a path inside it,
    // "legal/privacy.html"): a file on the desktop, a page of the site in the browser. Empty when
    // this machine has no such page.
    virtual std::string ShippedPageUrl(std::string_view contentPath) const = 0;
    // The languages the player's system asks for, most preferred first, as the system writes them
    // (a locale such as "zh_CN.UTF-8", a browser's "en-US"); empty when it says nothing.
    virtual std::vector<std::string> PreferredLanguages() const { return {}; }
};

}  // namespace unstack::engine
