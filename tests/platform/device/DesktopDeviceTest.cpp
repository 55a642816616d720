/*
 * Tests how a device hands addresses to an outside opener program, and how it judges whether a
 * network is up. For addresses, a shell script takes the opener's place: it records its arguments
 * and stays alive until a release file appears, so a test can look at the device while the opener
 * runs and after it ends. For the network, linked interface lists are built by hand and given to
 * the rule directly, so the results don't depend on the machine.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/LogDevice.h"

namespace unstack::platform {
namespace {

namespace fs = std::filesystem;

// A stand-in for the system's opener: a script that writes each argument it gets to a file,
// NUL after each, and then waits until the test lets it end.
struct OpenerScript {
    // The other paths are built from `dir`, and members are initialised in the order they are
    // declared, so it has to stay first.
    fs::path dir = fs::temp_directory_path() / ("unstack-opener-" + std::to_string(::getpid()));
    fs::path script = dir / "opener";
    fs::path out = dir / "args";
    fs::path release = dir / "release";

    OpenerScript() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The arguments go to a temporary name and are then renamed, so `out` appears complete and
        // a test that waits for it can't read half a list. The loop keeps the process alive until
        // `release` exists.
        std::ofstream(script) << "#!/bin/sh\n"
                              << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << out.string()
                              << ".tmp'\n"
                              << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n"
                              << "while [ ! -e '" << release.string() << "' ]; do sleep 0.02; done\n";
        // A new file has no execute permission, and without it the script couldn't be started.
        fs::permissions(script, fs::perms::owner_all);
    }
    ~OpenerScript() { fs::remove_all(dir); }

    // Splits at each NUL, which can't occur inside an argument. Spaces, newlines and empty
    // arguments therefore come back as they were passed.
    std::vector<std::string> Arguments() const {
        std::ifstream in(out, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> args;
        std::string arg;
        for (char c : text.str()) {
            if (c == '\0') {
                args.push_back(arg);
                arg.clear();
            } else {
                arg += c;
            }
        }
        return args;
    }
};

// Waits, a bounded while, for `done`; the bound only keeps a broken build from hanging.
template <class F>
bool Eventually(F done) {
    // At most 1000 waits of 10 ms, about ten seconds plus the time spent in `done`.
    for (int i = 0; i < 1000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

bool NoChildLeft() {
    errno = 0;
    // With WNOHANG, waitpid gives 0 while a child runs and a process id for one that has ended but
    // wasn't reaped. Just -1 with ECHILD means that this process has no children at all, so a
    // child started by any other code would count too.
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

TEST(DesktopDeviceOpenUrl, HandsTheAddressOverAsExactlyOneArgumentWithoutWaitingAndReapsTheOpener) {
    OpenerScript opener;
    engine::LogCapture log;
    DesktopDevice device(opener.script.string());
    // Full of characters a shell would act on: spaces, quotes, a semicolon, backticks, $( ) and a
    // pipe. Passing through a shell would split or change it, and the comparison below would fail.
    const std::string address = R"(https://unstack.example/a b?q='it''s'&r="x";rm -rf ~ `id` $(id) | cat)";

    ASSERT_TRUE(device.OpenUrl(address));
    // OpenUrl has returned while the opener still runs.
    EXPECT_EQ(device.RunningOpeners(), 1);
    // The script starts on its own time, so its output is waited for rather than expected at once.
    ASSERT_TRUE(Eventually([&] { return fs::exists(opener.out); }));
    EXPECT_EQ(opener.Arguments(), std::vector<std::string>{address});
    EXPECT_EQ(device.RunningOpeners(), 1);

    // Creates the release file, which ends the script's loop; its existence matters, not its
    // content.
    std::ofstream(opener.release).put('\n');
    ASSERT_TRUE(Eventually([&] { return device.RunningOpeners() == 0; }));
    EXPECT_TRUE(NoChildLeft());  // reaped, not left a zombie
    EXPECT_TRUE(log.Contains("Open URL: " + address));
}

TEST(DesktopDeviceOpenUrl, RefusesWhatIsNotAnAddressAndStartsNothing) {
    OpenerScript opener;
    DesktopDevice device(opener.script.string());
    // A scheme starting with a letter and followed by a colon is required, so an empty text, a
    // path, a bare word and a leading digit, dash or plus all fail. A space within the scheme and
    // a newline or tab after it fail too. A leading dash could otherwise be read by the opener as
    // an option.
    for (const char* refused : {"", "-", "--help", "-x:y", "http", ":x", "1http://x", "ht tp://x", "+x:y",
                                "/etc/passwd", "https://x\ny", "https://x\ty"}) {
        SCOPED_TRACE(refused);
        // A new capture for each input, so the count of one line below belongs to this refusal
        // alone.
        engine::LogCapture log;
        EXPECT_FALSE(DesktopDevice::IsOpenableAddress(refused));
        EXPECT_FALSE(device.OpenUrl(refused));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    }
    EXPECT_EQ(device.RunningOpeners(), 0);
    EXPECT_FALSE(fs::exists(opener.out));
    // The scheme need not be a web one, and after its first letter it may hold a plus or a dash.
    for (const char* accepted : {"https://unstack.example/privacy", "http://a", "market://details?id=org.x",
                                 "mailto:team@unstack.example", "coap+tcp://x", "view-source:https://x"}) {
        EXPECT_TRUE(DesktopDevice::IsOpenableAddress(accepted)) << accepted;
    }
}

TEST(DesktopDeviceOpenUrl, AMissingOpenerIsAWarningAndFalse) {
    engine::LogCapture log;
    DesktopDevice device("/nonexistent/unstack-opener");
    EXPECT_FALSE(device.OpenUrl("https://unstack.example/"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    // rfind from position 0 tests for a prefix; whatever follows the opener's path is left
    // unchecked.
    EXPECT_EQ(log.Lines()[0].text.rfind("Open URL: cannot start /nonexistent/unstack-opener: ", 0), 0u);
    EXPECT_EQ(device.RunningOpeners(), 0);
}

TEST(LogDeviceOpenUrl, OnlyLogsTheAddress) {
    engine::LogCapture log;
    LogDevice device;
    EXPECT_TRUE(device.OpenUrl("https://unstack.example/privacy"));
    EXPECT_TRUE(log.Contains("Open URL: https://unstack.example/privacy", engine::LogLevel::Info));
    EXPECT_EQ(device.RunningOpeners(), 0);
    // Shows that logging the address started no process.
    EXPECT_TRUE(NoChildLeft());
}

TEST(DesktopDeviceBuild, AnswersTheIdentifierAndBuildKindTheBuildWasConfiguredWith) {
    const DesktopDevice device;
    // Both expected values are macros set by the build, so the test follows whichever
    // configuration it was compiled in.
    EXPECT_EQ(device.ApplicationIdentifier(), UNSTACK_APP_ID);
    EXPECT_EQ(device.IsDevelopmentBuild(), UNSTACK_DEVELOPMENT_BUILD != 0);
}

// A fabricated interface list, as getifaddrs gives it.
struct Interfaces {
    struct Entry {
        const char* name;
        int family;  // AF_INET, AF_INET6, AF_PACKET, or 0 for no address
        unsigned flags;
    };
    // The nodes point at one another and into `addresses`. Both vectors get their full size in the
    // constructor and must not grow afterwards, or those pointers would dangle. A copy would still
    // point into the original.
    std::vector<ifaddrs> list;
    std::vector<sockaddr_storage> addresses;

    explicit Interfaces(const std::vector<Entry>& entries) : list(entries.size()), addresses(entries.size()) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // Just the family is filled in; the rest of the address stays zero.
            addresses[i].ss_family = static_cast<sa_family_t>(entries[i].family);
            list[i] = {};
            list[i].ifa_name = const_cast<char*>(entries[i].name);
            list[i].ifa_flags = entries[i].flags;
            // Family 0 becomes a null pointer, which getifaddrs also gives for an interface
            // without an address, so the rule has to check before reading the family.
            list[i].ifa_addr = entries[i].family == 0 ? nullptr : reinterpret_cast<sockaddr*>(&addresses[i]);
            list[i].ifa_next = i + 1 < entries.size() ? &list[i + 1] : nullptr;
        }
    }
    // An empty list is a null pointer, which is the "none" case below.
    const ifaddrs* First() const { return list.empty() ? nullptr : &list[0]; }
};

TEST(DesktopDeviceNetwork, IsReachableOnlyThroughAnInterfaceOtherThanLoopbackThatIsUpWithAnAddress) {
    // IFF_UP says the interface is switched on and IFF_RUNNING that it is operational. An
    // interface needs both, as the "up without a link" case shows by setting the first alone.
    constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
    struct Case {
        const char* what;
        std::vector<Interfaces::Entry> entries;
        bool reachable;
    };
    // Each refusing case lacks one thing: an interface, one other than loopback, the up flags, the
    // running flag or an IP address. AF_PACKET is a link-level address, so it doesn't count as an
    // IP one.
    const std::vector<Case> cases = {
        {"none", {}, false},
        {"loopback only", {{"lo", AF_INET, kUp | IFF_LOOPBACK}, {"lo", AF_INET6, kUp | IFF_LOOPBACK}}, false},
        {"wired, IPv4", {{"lo", AF_INET, kUp | IFF_LOOPBACK}, {"eth0", AF_INET, kUp}}, true},
        {"wireless, IPv6 only", {{"wlan0", AF_INET6, kUp}}, true},
        {"down", {{"eth0", AF_INET, 0}}, false},
        {"up without a link", {{"eth0", AF_INET, IFF_UP}}, false},
        {"a link but no IP address", {{"eth0", AF_PACKET, kUp}, {"eth0", 0, kUp}}, false},
    };
    for (const auto& c : cases) {
        // Kept in a named variable because First points into it and the list must outlive the
        // call.
        const Interfaces interfaces(c.entries);
        EXPECT_EQ(DesktopDevice::AnyNetworkUp(interfaces.First()), c.reachable) << c.what;
    }
    // The machine's own answer comes from the same rule and never fails.
    EXPECT_NO_THROW(DesktopDevice().IsNetworkReachable());
}

}  // namespace
}  // namespace unstack::platform
