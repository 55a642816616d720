#include "app/shell/GameShell.h"

#include <set>
#include <string_view>

#include "app/services/EmbeddedServices.h"
#include "app/shell/StartupTrace.h"
#include "engine/Engine.h"
#include "engine/content/ContentText.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/AdsMediation.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/Audio.h"
#include "engine/sdk/Device.h"
#include "engine/sdk/Haptics.h"
#include "engine/sdk/Notifications.h"
#include "engine/sdk/Push.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/ResilientStore.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/data/AppSettings.h"
#include "game/data/GameMeta.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelThemeSettings.h"
#include "game/data/Utils.h"
#include "game/hud/TopBar.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/audio/SynthSounds.h"
#include "platform/content/DirectoryContentSource.h"
#ifndef __EMSCRIPTEN__
#include "platform/device/DesktopDevice.h"
#include "platform/device/LogDevice.h"
#include "platform/haptics/LogHapticsDevice.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/SqliteStore.h"
#endif
#include "platform/threads/BackgroundTask.h"
#include "render/Renderer.h"
#include "render/art/Palette.h"
#include "render/text/GlyphAtlas.h"

namespace unstack {

namespace {

constexpr const char* kPaletteFile = "art/palette.json";

// Every character outside plain ASCII in `text`, as UTF-8, each once.
void CollectWide(std::string_view text, std::set<std::string>& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + length > text.size()) length = text.size() - i;
        if (lead >= 0x80) out.insert(std::string(text.substr(i, length)));
        i += length;
    }
}

}  // namespace

std::unique_ptr<GameShell> GameShell::Start(const Options& options, std::string& error) {
    auto shell = Create(options, error);
    return shell && shell->StartRenderer(error) ? std::move(shell) : nullptr;
}

std::unique_ptr<GameShell> GameShell::Create(const Options& options, std::string& error) {
    std::unique_ptr<GameShell> shell(new GameShell());
    // The game's sounds are made in code at start-up: nothing is downloaded or shipped as a file.
    // They are made on a thread of their own meanwhile, off the way to the first frame.
    platform::BackgroundTask<engine::AudioLibrary> sounds([] {
        engine::AudioLibrary library;
        library.clips["click"] = platform::MakeClickSound();
        // The pad has nothing above 1 kHz: half the usual rate holds it and halves its making.
        library.clips["bg"] = platform::MakeBackgroundLoop(22050);
        return library;
    });
    shell->content_ = std::make_unique<platform::DirectoryContentSource>(options.contentDir);
    const auto palette = shell->content_->ReadBounded(kPaletteFile, render::Palette::kMaxTextBytes);
    if (!palette.text) {
        error = std::string(kPaletteFile) + ": " + palette.fault;
        return nullptr;
    }
    StartupTrace::Mark("game: palette read");
    shell->lists_ = render::RenderLists::Create({options.fontFile, *palette.text}, error);
    if (!shell->lists_) return nullptr;

    StartupTrace::Mark("game: font loaded, icons painted");
    if (options.store) {
        shell->store_ = options.store;
    } else {
#ifdef __EMSCRIPTEN__
        error = "the browser build keeps no store of its own: the page must bring one";
        return nullptr;
#else
        auto opened = platform::SqliteStore::Open(platform::DataDirectory::StoreFile(options.dataDir));
        if (!opened.store) {
            error = opened.error;
            return nullptr;
        }
        shell->store_ = std::move(opened.store);
#endif
    }
    // The game writes through a layer that keeps what the store refuses and writes it later.
    shell->innerStore_ = std::move(shell->store_);
    auto resilient = std::make_shared<engine::ResilientStore>(*shell->innerStore_);
    shell->resilient_ = resilient.get();
    shell->store_ = std::move(resilient);
    if (options.level > 0) Utils::SetPrefsIntValue(*shell->store_, GamePrefs::LEVEL, options.level);
    if (!options.playLoading && !Utils::GetPrefsBoolValue(*shell->store_, AdsService::HAS_CONSENT_KEY, false))
        Utils::SetPrefsBoolValue(*shell->store_, AdsService::HAS_CONSENT_KEY, true);
    if (options.switches) {
        Utils::SetPrefsIntValue(*shell->store_, GamePrefs::SOUNDS, *options.switches ? 1 : 0);
        Utils::SetPrefsIntValue(*shell->store_, GamePrefs::VIBRA, *options.switches ? 1 : 0);
    }

    StartupTrace::Mark("game: store open");
    if (options.platformDevices) {
        Options::PlatformDevices made = options.platformDevices();
        shell->audio_ = std::move(made.audio);
        shell->haptics_ = std::move(made.haptics);
        shell->device_ = std::move(made.device);
        shell->analytics_ = std::move(made.analytics);
        if (!shell->audio_) shell->audio_ = std::make_unique<platform::SilentAudioDevice>();
        if (!shell->device_) {
            error = "the platform brought no device";
            return nullptr;
        }
    }
#ifndef __EMSCRIPTEN__
    else if (options.devices) {
        shell->audio_ = platform::OpenAlAudioDevice::Open();
        shell->haptics_ = std::make_unique<platform::LogHapticsDevice>();
        shell->device_ = std::make_unique<platform::DesktopDevice>();
    } else {
        shell->audio_ = std::make_unique<platform::SilentAudioDevice>();
        // Tests and screenshots never start a browser: an opened address is only logged.
        shell->device_ = std::make_unique<platform::LogDevice>();
    }
#endif
    StartupTrace::Mark("game: devices open");
    shell->sounds_ = sounds.Take();
    StartupTrace::Mark("game: sounds taken");
    shell->engine_ = options.randomSeed != 0 ? std::make_unique<engine::Engine>(options.randomSeed)
                                             : std::make_unique<engine::Engine>();
    shell->engine_->SetScreen(shell->framebuffer_, 160.0f);
    // Reminders and analytics are kept beside the progress; an in-memory store (tests, pictures)
    // keeps the reminders in memory and leaves no events behind.
    std::vector<std::string> adWarnings;
    EmbeddedServices::Options services;
    services.dataDir = options.dataDir;
    services.analytics = !options.store;
    services.platformAnalytics = shell->analytics_.get();
    services.ads =
        options.ads ? *options.ads : platform::AdsSimulatorSettings::Read(*shell->content_, adWarnings);
    for (const auto& warning : adWarnings) engine::Log::Warning(warning);
    shell->services_ = std::make_unique<EmbeddedServices>(*shell->engine_, services);

    StartupTrace::Mark("game: engine and services made");
    GameApplication::Options appOptions;
    appOptions.configure = options.configure;
    if (!options.playLoading) appOptions.loadingTime = 0.0f;
    GameShell* self = shell.get();
    // Each scene's glyphs are baked as it opens, before its first frame is drawn.
    appOptions.sceneLoaded = [self](engine::Scene&, engine::DiContainer&) { self->Prewarm(); };
    appOptions.installProject = [self](engine::DiContainer& project) {
        project.BindInstance<engine::IAudioDevice>(*self->audio_);
        project.BindInstance<engine::AudioLibrary>(self->sounds_);
        if (self->haptics_) project.BindInstance<engine::IHapticsDevice>(*self->haptics_);
        project.BindInstance<engine::IDevice>(*self->device_);
        project.BindInstance<engine::ResilientStore>(*self->resilient_);
        self->services_->Bind(project);
    };
    std::vector<std::string> errors;
    shell->app_ =
        GameApplication::Start(*shell->engine_, *shell->store_, *shell->content_, appOptions, errors);
    if (!shell->app_) {
        error = "the content cannot be played:";
        for (const auto& e : errors) error += "\n  " + e;
        return nullptr;
    }
    StartupTrace::Mark("game: content loaded, scene built");
    shell->CheckThemes();
    // The first update starts the loading scene; passing through, the next opens the game scene
    // and sets the level up, all before the first frame is shown.
    shell->Update(0.0f);
    for (int i = 0; i < 10 && !options.playLoading && !shell->app_->InGameScene(); ++i) shell->Update(0.0f);
    if (!options.playLoading && !shell->app_->InGameScene()) {
        error = "the loading scene never opened the game scene";
        return nullptr;
    }
    StartupTrace::Mark("game: first update");
    return shell;
}

bool GameShell::StartRenderer(std::string& error) {
    if (renderer_) return true;
    renderer_ = render::Renderer::Create(std::move(lists_), error);
    return renderer_ != nullptr;
}

render::RenderLists& GameShell::Lists() {
    return renderer_ ? renderer_->Lists() : *lists_;
}

GameShell::~GameShell() {
    // The game goes before the devices and the store it uses.
    app_.reset();
    engine_.reset();
    renderer_.reset();
}

void GameShell::CheckThemes() {
    const render::Palette& palette = Lists().GetPalette();
    for (const auto& theme : app_->Meta().LevelThemes) {
        if (!theme) continue;
        if (!palette.HasMaterial(theme->CubeMaterial.name))
            engine::Log::Warning("Theme material '" + engine::EscapeForLine(theme->CubeMaterial.name) +
                                 "' has no colours in " + kPaletteFile);
        if (!palette.HasBackground(theme->BgTexturePath.name))
            engine::Log::Warning("Theme background '" + engine::EscapeForLine(theme->BgTexturePath.name) +
                                 "' has no colours in " + kPaletteFile);
    }
}

// Bakes the glyphs the first frames need, so that no frame stalls on them, and so that a
// character the font lacks is reported at start: ASCII, every label of the scene, and every
// character of the configuration's texts.
void GameShell::Prewarm() {
    std::string text;
    for (char c = ' '; c < 127; ++c) text += c;
    std::set<std::string> wide;
    for (engine::Scene* scene : engine_->Scenes()) {
        for (const engine::Label* label : scene->FindComponents<engine::Label>())
            CollectWide(label->text, wide);
    }
    if (const auto config = content_->ReadText("config.json")) CollectWide(*config, wide);
    for (const auto& c : wide) text += c;
    Lists().Glyphs().Prewarm(text);
    StartupTrace::Mark("game: glyphs baked");
}

void GameShell::Resize(engine::Vec2 framebuffer, float dpi) {
    framebuffer_ = glm::max(framebuffer, engine::Vec2(1.0f));
    engine_->SetScreen(framebuffer_, dpi);
}

void GameShell::Frame(float seconds) {
    Update(seconds);
    Draw();
}

void GameShell::Update(float seconds) {
    seconds_ += seconds;
    engine_->Frame(seconds);
}

void GameShell::Draw() {
    if (renderer_) renderer_->Render(engine_->Scenes(), framebuffer_, seconds_);
}

void GameShell::PointerDown(int id, engine::Vec2 pixel) {
    engine_->Input().PointerDown(id, pixel);
}

void GameShell::PointerMove(int id, engine::Vec2 pixel) {
    engine_->Input().PointerMove(id, pixel);
}

void GameShell::PointerUp(int id, engine::Vec2 pixel) {
    engine_->Input().PointerUp(id, pixel);
}

void GameShell::SetFocus(bool hasFocus) {
    app_->SetFocus(hasFocus);
}

bool GameShell::OpenPopup(const std::string& className) {
    PopupsManager* manager = PopupsManager::Instance.Get();
    Popup* popup = manager != nullptr ? manager->ShowNamed(className) : nullptr;
    if (popup == nullptr) return false;
    // Configured as the game configures them after opening: the level's stars, a level chest,
    // the hint pack.
    if (auto* victory = dynamic_cast<VictoryPopup*>(popup)) {
        const auto* bar = app_->GameScene().FindComponent<TopBar>();
        victory->Setup(bar != nullptr ? bar->GetStars() : 0);
    } else if (auto* chest = dynamic_cast<ChestPopup*>(popup)) {
        chest->SetupChest(ChestType::LEVEL_CHEST);
    } else if (auto* boosters = dynamic_cast<AddHintPopup*>(popup)) {
        boosters->Setup(HintType::HINT);
    }
    return true;
}

}  // namespace unstack
