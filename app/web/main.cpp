// Unstack in the browser: the game on the page's canvas, one frame per animation frame.
#include <emscripten.h>
#include <emscripten/console.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/web/WebGame.h"
#include "engine/core/Log.h"
#include "game/data/AppSettings.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/web/WebAnalytics.h"
#include "platform/web/WebAudioUnlock.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebDownload.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebStore.h"

using namespace unstack;

namespace {

// Lives for the page's whole life: the browser calls the frame after main has returned.
std::unique_ptr<WebGame> game;

// Tells the page the game is drawing (it hides its loading note) and when the first frame came.
// clang-format off
EM_JS(void, unstack_first_frame, (), {
    if (typeof Module.onFirstFrame === "function") Module.onFirstFrame();
});

// The browser tests' hooks (index.html) read the game's answers as text.
EM_JS(void, unstack_test_ready, (), {
    if (typeof Module.onTestReady === "function") Module.onTestReady(UTF8ToString);
});

// The page's live region says it (index.html); the same text twice is said twice.
EM_JS(void, unstack_announce, (const char* text), {
    if (typeof Module.onAnnounce === "function") Module.onAnnounce(UTF8ToString(text));
});

EM_JS(void, unstack_failed, (const char* reason), {
    if (typeof Module.onFailure === "function") Module.onFailure(UTF8ToString(reason));
});
// clang-format on

// The collector the app's settings name, as the desktop reads it; the game reads the settings
// again itself and reports their faults then.
std::string CollectorUrl(const std::filesystem::path& contentDir) {
    std::vector<std::string> warnings;
    return AppSettings::Read(platform::DirectoryContentSource(contentDir), warnings).AnalyticsCollectorUrl;
}

void Frame() {
    game->Frame();
    static bool shown = false;
    if (!shown && game->FramesDrawn() > 0) {
        shown = true;
        unstack_test_ready();
        unstack_first_frame();
    }
}

// Holds the last answer until the page has read it.
std::string answer;

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

// What the page's test hooks ask, once the first frame is drawn.
extern "C" {
EMSCRIPTEN_KEEPALIVE int unstack_test_frames() {
    return game ? game->Frames() : 0;
}
EMSCRIPTEN_KEEPALIVE int unstack_test_drawn() {
    return game ? game->FramesDrawn() : 0;
}
EMSCRIPTEN_KEEPALIVE const char* unstack_test_cubes() {
    return Answer(game ? game->TestCubes() : "[]");
}
EMSCRIPTEN_KEEPALIVE const char* unstack_test_controls() {
    return Answer(game ? game->TestControls() : "[]");
}
EMSCRIPTEN_KEEPALIVE int unstack_test_level() {
    return game ? game->TestLevel() : 0;
}
EMSCRIPTEN_KEEPALIVE float unstack_test_zoom() {
    return game ? game->TestZoom() : 0.0f;
}
EMSCRIPTEN_KEEPALIVE const char* unstack_test_popup() {
    return Answer(game ? game->TestPopup() : "");
}
EMSCRIPTEN_KEEPALIVE const char* unstack_test_clock() {
    return Answer(game ? game->TestClock() : "");
}
}

int main() {
    engine::Log::SetSink([](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info) {
            emscripten_console_log(line.text.c_str());
        } else if (line.level == engine::LogLevel::Warning) {
            emscripten_console_warn(line.text.c_str());
        } else {
            emscripten_console_error(line.text.c_str());
        }
    });

    GameShell::Options options;
    // Both are packed into the page's file system by the build.
    options.contentDir = "/content";
    options.fontFile = UNSTACK_FONT_FILE;
    options.store = std::make_shared<platform::WebStore>();
    options.playLoading = true;
    options.platformDevices = [collectorUrl = CollectorUrl(options.contentDir)] {
        GameShell::Options::PlatformDevices devices;
        devices.audio = platform::OpenAlAudioDevice::Open();
        devices.haptics = std::make_unique<platform::WebHaptics>();
        devices.device = std::make_unique<platform::WebDevice>();
        platform::WebAnalytics::Options analytics;
        analytics.collectorUrl = collectorUrl;
        devices.analytics = std::make_unique<platform::WebAnalytics>(analytics);
        return devices;
    };
#if UNSTACK_DEVELOPMENT_BUILD
    // A tester's session is kept from the start; the developer popup saves it as a download.
    options.saveSession = [](const std::string& script) {
        return platform::OfferDownload("unstack-session.replay", script);
    };
#endif
    platform::WebAudioUnlock::Install();
    options.announce = [](const std::string& text) { unstack_announce(text.c_str()); };

    std::string error;
    game = WebGame::Start(options, "#canvas", error);
    if (!game) {
        emscripten_console_error(("unstack: " + error).c_str());
        unstack_failed(error.c_str());
        return 1;
    }
    emscripten_set_main_loop(&Frame, 0, EM_FALSE);
    return 0;
}
