#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdk/Device.h"

struct ifaddrs;

namespace unstack::platform {

// The desktop machine: addresses open in the system's URL opener, started with an argument
// vector (the program and the address, never a shell); the identifier and the build kind come
// from the build's configuration; the network counts as reachable while an interface other than
// loopback is up with an address.
class DesktopDevice : public engine::IDevice {
public:
    // `opener` is looked up on PATH, or a path to a program; the pages that ship with the game
    // are files under `contentDir` (none when it is empty).
    explicit DesktopDevice(std::string opener = "xdg-open", std::filesystem::path contentDir = {});
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    // Refuses, with a warning, an address that is not a scheme (a letter, then letters, digits,
    // '+', '-' or '.') followed by ':', or that holds a control character: nothing the game opens
    // can become an option of the opener. The opener runs on its own; a waiter thread reaps it, so
    // the frame never waits and no signal handler is involved.
    bool OpenUrl(std::string_view url) override;
    std::string ApplicationIdentifier() const override;
    bool IsNetworkReachable() const override;
    bool IsDevelopmentBuild() const override;
    std::string PlatformName() const override { return "desktop"; }
    // "file://" and the page's absolute path, its bytes outside letters, digits and "-._~/"
    // escaped; empty when no such file is there.
    std::string ShippedPageUrl(std::string_view contentPath) const override;
    // The locale of messages: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
    // empty, as the C library chooses it.
    std::vector<std::string> PreferredLanguages() const override;

    // Openers started and not yet reaped.
    int RunningOpeners() const { return running_->load(); }

    // Whether an address may be handed to the opener.
    static bool IsOpenableAddress(std::string_view url);
    // Whether the list (as getifaddrs gives it) holds an interface that is up and running, is not
    // loopback, and has an IPv4 or IPv6 address.
    static bool AnyNetworkUp(const ifaddrs* interfaces);

private:
    std::string opener_;
    std::filesystem::path contentDir_;
    // Shared with the waiter threads, which may outlive the device.
    std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace unstack::platform
