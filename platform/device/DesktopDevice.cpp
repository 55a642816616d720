/*
 * Answers the game's questions about the desktop machine and hands web or file addresses to an
 * external opener program. OpenUrl passes each address through IsOpenableAddress, spawns the
 * opener and leaves a detached thread to wait for it; the two threads share just the atomic
 * counter behind running_. The page address, locale and network state are worked out afresh on
 * each call, while the identifier and build kind are fixed at compile time.
 */
#include "platform/device/DesktopDevice.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "engine/core/Log.h"

extern char** environ;

#ifndef UNSTACK_APP_ID
#define UNSTACK_APP_ID "org.unstack.puzzle"
#endif
#ifndef UNSTACK_DEVELOPMENT_BUILD
#define UNSTACK_DEVELOPMENT_BUILD 1
#endif

namespace unstack::platform {

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

DesktopDevice::DesktopDevice(std::string opener, std::filesystem::path contentDir)
    : opener_(std::move(opener)), contentDir_(std::move(contentDir)) {}

std::string DesktopDevice::ShippedPageUrl(std::string_view contentPath) const {
    if (contentDir_.empty()) return {};
    std::error_code failed;
    const std::filesystem::path file = std::filesystem::absolute(contentDir_ / contentPath, failed);
    if (failed || !std::filesystem::is_regular_file(file, failed)) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : file.lexically_normal().string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            url += c;
        } else {
            // The high four bits come first: a space, 0x20, gives '2' then '0'. The unsigned byte
            // keeps the table index within 0 to 15 for UTF-8 bytes too.
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

DesktopDevice::~DesktopDevice() = default;

bool DesktopDevice::IsOpenableAddress(std::string_view url) {
    std::size_t i = 0;
    if (url.empty() || !IsLetter(url[0])) return false;
    while (i < url.size() && (IsLetter(url[i]) || (url[i] >= '0' && url[i] <= '9') || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.')) {
        ++i;
    }
    if (i == url.size() || url[i] != ':') return false;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool DesktopDevice::OpenUrl(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        engine::Log::Warning("Open URL refused: '" + std::string(url) + "' is not an address with a scheme");
        return false;
    }
    // The argument vector needs writable, null-terminated text, which a string_view does not
    // promise.
    std::string address(url);
    char* argv[] = {opener_.data(), address.data(), nullptr};

    // The opener reads nothing from the game's input.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // The error comes back as the return value, not through errno.
    const int error = posix_spawnp(&pid, opener_.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        engine::Log::Warning("Open URL: cannot start " + opener_ + ": " + std::strerror(error));
        return false;
    }
    engine::Log::Info("Open URL: " + address);

    // Reaped by a thread of its own: a blocking wait there costs the game nothing, and waiting on
    // this one child leaves every other child of the process alone.
    running_->fetch_add(1);
    // Captures copies of the pid and the shared counter, not the device itself. The count was
    // raised beforehand, so this decrement can never come first.
    std::thread([pid, running = running_] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        running->fetch_sub(1);
    }).detach();
    return true;
}

std::string DesktopDevice::ApplicationIdentifier() const {
    return UNSTACK_APP_ID;
}

bool DesktopDevice::IsDevelopmentBuild() const {
    return UNSTACK_DEVELOPMENT_BUILD != 0;
}

std::vector<std::string> DesktopDevice::PreferredLanguages() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset: with LC_ALL="" and LANG=de_DE.UTF-8, and LC_MESSAGES
        // unset, the result is "de_DE.UTF-8", unparsed.
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return {value};
    }
    return {};
}

bool DesktopDevice::AnyNetworkUp(const ifaddrs* interfaces) {
    for (const ifaddrs* it = interfaces; it != nullptr; it = it->ifa_next) {
        // getifaddrs may list an interface without an address, so this must precede reading the
        // family.
        if (it->ifa_addr == nullptr) continue;
        const int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = it->ifa_flags;
        if ((flags & IFF_LOOPBACK) != 0) continue;
        if ((flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0) return true;
    }
    return false;
}

bool DesktopDevice::IsNetworkReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    const bool up = AnyNetworkUp(interfaces);
    // The list belongs to the caller and is freed once the answer has been taken from it.
    freeifaddrs(interfaces);
    return up;
}

}  // namespace unstack::platform
