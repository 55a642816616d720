// Unstack in the browser: the game on the page's canvas, one frame per animation frame.
#include <emscripten.h>
#include <emscripten/console.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/web/WebGame.h"
#include "engine/core/Log.h"
#include "game/data/AppSettings.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/content/DirectoryContentSource.h"
#include "platform/web/WebAnalytics.h"
#include "platform/web/WebAudioUnlock.h"
#include "platform/web/WebDevice.h"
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
    if (game->Frames() == 1) unstack_first_frame();
}

}  // namespace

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
    platform::WebAudioUnlock::Install();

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
