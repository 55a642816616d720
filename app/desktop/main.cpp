// Unstack on the desktop: the game in a window, or a screenshot rendered off-screen.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/Screenshot.h"
#include "app/shell/StartupTrace.h"
#include "engine/core/Log.h"
#include "engine/store/MemoryStore.h"
#include "game/tutorial/FaceTip.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/DataFile.h"

using namespace unstack;

namespace {

constexpr const char* kUsage =
    "usage: unstack [--data-dir DIR] [--content-dir DIR] [--level N] [--record FILE]\n"
    "       unstack --screenshot FILE [--level N] [--after SECONDS] [--popup NAME] [--size WxH] [--data-dir "
    "DIR]\n"
    "                  [--switches on|off] [--reduced-motion on|off] [--larger-text on|off]\n"
    "                  [--tap X,Y,Z|PATH]... [--key [Shift+]NAME]... [--loading] [--zoom F]\n"
    "  --zoom pictures the level zoomed in F times about the middle of its play area (1: fitted;\n"
    "  the game's own limit applies)\n"
    "  --loading pictures the loading scene as a first run meets it (the consent popup on a fresh\n"
    "  store); taps then reach its controls, e.g. --tap Canvas/Popups/GDPRPopup/AcceptButton\n"
    "  --record writes the session as a replay script (unstack-tool replay FILE --seed 1); without it a\n"
    "  development build keeps the session, and the developer popup's Save session writes it to\n"
    "  DATA_DIR/sessions";

// Returns 2 for a bad command line, which a caller can tell from the 1 of a run that failed.
int Usage(const std::string& fault) {
    std::fprintf(stderr, "unstack: %s\n%s\n", fault.c_str(), kUsage);
    return 2;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0;
    int h = 0;
    char x = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}

#if UNSTACK_DEVELOPMENT_BUILD
// Development builds keep the session from the start; the developer popup saves it here, one file
// a save, named for the moment it was saved.
std::function<bool(const std::string&)> SessionSaver(std::filesystem::path dataDir) {
    return [dataDir = std::move(dataDir)](const std::string& script) {
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        const std::filesystem::path folder = dataDir / "sessions";
        const std::filesystem::path file = folder / ("session-" + std::string(stamp) + ".replay");
        // Inside the player's data folder: neither the folder nor the file is followed if a link.
        std::string failed;
        if (!platform::DataFile::MakeFolder(folder, failed) ||
            !platform::DataFile::Write(file, script, failed)) {
            engine::Log::Warning("Could not save the session to " + file.string() + ": " + failed);
            return false;
        }
        engine::Log::Info("Session saved to " + file.string());
        return true;
    };
}
#endif

}  // namespace

int main(int argc, char** argv) {
    StartupTrace::Mark("main");
    GameShell::Options options;
    options.contentDir = UNSTACK_CONTENT_DIR;
    options.fontFile = UNSTACK_FONT_FILE;
    std::string dataDir;
    std::string recordFile;
    ScreenshotRequest shot;
    bool screenshot = false;
    bool firstFrameOnly = false;
    bool loadingShot = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("%s\n", kUsage);
            return 0;
        }
        if (arg == "--exit-after-first-frame") {
            // For the start-up benchmark: the moment the first frame is on screen, on the
            // system's monotonic clock, which the benchmark also reads before it starts us.
            firstFrameOnly = true;
            continue;
        }
        if (arg == "--loading") {
            loadingShot = true;
            continue;
        }
        if (i + 1 >= argc) return Usage("option '" + std::string(arg) + "' needs a value");
        const std::string value = argv[++i];
        char* end = nullptr;
        if (arg == "--data-dir") {
            dataDir = value;
        } else if (arg == "--content-dir") {
            options.contentDir = value;
        } else if (arg == "--record") {
            recordFile = value;
        } else if (arg == "--font") {
            options.fontFile = value;
        } else if (arg == "--level") {
            const long n = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || n < 1 || n > 100000)
                return Usage("--level must be a whole number from 1 to 100000");
            options.level = static_cast<int>(n);
        } else if (arg == "--screenshot") {
            screenshot = true;
            shot.file = value;
        } else if (arg == "--after") {
            const double seconds = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !(seconds >= 0.0 && seconds <= 3600.0))
                return Usage("--after must be a number of seconds from 0 to 3600");
            shot.after = static_cast<float>(seconds);
        } else if (arg == "--popup") {
            shot.popup = value;
        } else if (arg == "--tap") {
            // A cube's cell or a control's scene path, tapped in order after the wait.
            shot.taps.push_back(value);
        } else if (arg == "--key") {
            // A key pressed after the taps (Tab, Enter, Escape, Z, H, an arrow), in order.
            shot.keys.push_back(value);
        } else if (arg == "--switches") {
            // The sound and vibration switches, for pictures of the settings in either state.
            if (value != "on" && value != "off") return Usage("--switches must be on or off");
            options.switches = value == "on";
        } else if (arg == "--zoom") {
            const double zoom = std::strtod(value.c_str(), &end);
            if (end == value.c_str() || *end != '\0' || !(zoom >= 1.0 && zoom <= 100.0))
                return Usage("--zoom must be a number from 1 to 100");
            shot.zoom = static_cast<float>(zoom);
        } else if (arg == "--reduced-motion" || arg == "--larger-text") {
            if (value != "on" && value != "off") return Usage(std::string(arg) + " must be on or off");
            (arg == "--reduced-motion" ? options.reducedMotion : options.largerText) = value == "on";
        } else if (arg == "--size") {
            if (!ParseSize(value, shot.width, shot.height))
                return Usage("--size must be WIDTHxHEIGHT, each from 16 to 8192");
        } else {
            return Usage("unknown option '" + std::string(arg) + "'");
        }
    }
    if (screenshot && !recordFile.empty()) return Usage("--record goes with the game, not --screenshot");
    if (!screenshot && (!shot.popup.empty() || shot.after != 1.0f || options.switches ||
                        options.reducedMotion || options.largerText || !shot.taps.empty() ||
                        !shot.keys.empty() || loadingShot || shot.zoom != 1.0f))
        return Usage(
            "--after, --popup, --switches, --reduced-motion, --larger-text, --tap, --key, --zoom and --loading "
            "go with --screenshot");

    engine::Log::SetSink([](const engine::LogLine& line) {
        const char* level = line.level == engine::LogLevel::Info      ? ""
                            : line.level == engine::LogLevel::Warning ? "warning: "
                                                                      : "error: ";
        std::fprintf(stderr, "%s%s\n", level, line.text.c_str());
    });

    if (screenshot) {
        // A picture never touches the player's progress unless a data folder is named.
        if (dataDir.empty()) {
            auto store = std::make_shared<engine::MemoryStore>();
            // A returning player past the first levels has been told of the end faces.
            if (options.level > 3) {
                store->SetInt(FaceTip::DOT_TIP_SHOWN_KEY, 1);
                store->SetInt(FaceTip::RING_TIP_SHOWN_KEY, 1);
            }
            options.store = store;
        } else {
            options.dataDir = dataDir;
        }
        options.devices = false;
        options.randomSeed = 1;
        options.ads = platform::AdsSimulatorSettings::Quiet();
        options.playLoading = loadingShot;
#if UNSTACK_DEVELOPMENT_BUILD
        options.saveSession = SessionSaver(platform::DataDirectory::Resolve(dataDir));
#endif
        return TakeScreenshot(options, shot);
    }

    options.dataDir = platform::DataDirectory::Resolve(dataDir);
    if (options.dataDir.empty()) {
        std::fprintf(stderr, "unstack: no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir\n");
        return 1;
    }
    // The player meets the loading scene: the consent popup on a first run, then the bar.
    options.playLoading = true;
    std::shared_ptr<std::FILE> record;
    if (!recordFile.empty()) {
        // Written without following a link at the name, as every file of ours.
        const int fd = platform::DataFile::Open(recordFile, O_WRONLY | O_CREAT | O_TRUNC);
        std::FILE* opened = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (opened == nullptr) {
            if (fd >= 0) ::close(fd);
            std::fprintf(stderr, "unstack: cannot write %s\n", recordFile.c_str());
            return 1;
        }
        record.reset(opened, [](std::FILE* f) { std::fclose(f); });
        // A recorded session replays on the same draws: the engine's and the ad network's seed 1.
        options.randomSeed = 1;
        options.record = [record](const std::string& line) {
            std::fputs(line.c_str(), record.get());
            std::fflush(record.get());
        };
    }
#if UNSTACK_DEVELOPMENT_BUILD
    if (recordFile.empty()) options.saveSession = SessionSaver(options.dataDir);
#endif
    std::string error;
    options.hasTouch = false;  // a mouse and its wheel
    auto window = DesktopWindow::Open(options, 540, 960, error);
    if (!window) {
        std::fprintf(stderr, "unstack: %s\n", error.c_str());
        return 1;
    }
    if (firstFrameOnly) {
        window->Frame();
        StartupTrace::Mark("first frame on screen");
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf(
            "first-frame-ns %lld\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        return 0;
    }
    while (window->Open()) window->Frame();
    return 0;
}
