#include "app/shell/GameShell.h"

#include <algorithm>
#include <random>
#include <set>
#include <string_view>
#include <utility>

#include "app/shell/LiveAnnouncer.h"
#include "app/shell/SessionRecorder.h"
#include "app/shell/StartupTrace.h"
#include "engine/Engine.h"
#include "engine/content/ContentText.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/Analytics.h"
#include "engine/sdk/Audio.h"
#include "engine/sdk/SessionExport.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Label.h"
#include "game/ads/AdsService.h"
#include "game/boot/GameApplication.h"
#include "game/data/GameDataModel.h"
#include "game/data/GameMeta.h"
#include "game/data/GameMetaLoader.h"
#include "game/data/GamePrefs.h"
#include "game/data/LevelThemeSettings.h"
#include "game/data/ThemeAlbum.h"
#include "game/data/Utils.h"
#include "game/hud/TopBar.h"
#include "game/popups/AddHintPopup.h"
#include "game/popups/ChestPopup.h"
#include "game/popups/NewTilesPopup.h"
#include "game/popups/PopupsManager.h"
#include "game/popups/VictoryPopup.h"
#include "game/text/Texts.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/audio/SynthSounds.h"
#include "platform/content/DirectoryContentSource.h"
#ifndef __EMSCRIPTEN__
#include "platform/device/DesktopDevice.h"
#include "platform/device/LogDevice.h"
#include "platform/haptics/LogHapticsDevice.h"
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

// The platform's own devices when it brings them; else the desktop's, real or (for tests and
// screenshots) silent and without haptics.
GameAssembly::Devices MakeDevices(const GameShell::Options& options) {
    GameAssembly::Devices devices;
    if (options.platformDevices) {
        devices = options.platformDevices();
        if (!devices.audio) devices.audio = std::make_unique<platform::SilentAudioDevice>();
    }
#ifndef __EMSCRIPTEN__
    else if (options.devices) {
        devices.audio = platform::OpenAlAudioDevice::Open();
        devices.haptics = std::make_unique<platform::LogHapticsDevice>();
        devices.device = std::make_unique<platform::DesktopDevice>("xdg-open", options.contentDir);
    } else {
        devices.audio = std::make_unique<platform::SilentAudioDevice>();
        // Tests and screenshots never start a browser: an opened address is only logged.
        devices.device = std::make_unique<platform::LogDevice>("xdg-open", options.contentDir);
    }
#endif
    return devices;
}

// The session recorded in memory, handed to the platform's save.
class MemorySessionExport final : public engine::ISessionExport {
public:
    MemorySessionExport(const std::string& script, std::function<bool(const std::string&)> save)
        : script_(script), save_(std::move(save)) {}
    bool Export() override { return !script_.empty() && save_(script_); }

private:
    const std::string& script_;
    std::function<bool(const std::string&)> save_;
};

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
    auto content = std::make_unique<platform::DirectoryContentSource>(options.contentDir);
    const auto palette = content->ReadBounded(kPaletteFile, render::Palette::kMaxTextBytes);
    if (!palette.text) {
        error = std::string(kPaletteFile) + ": " + palette.fault;
        return nullptr;
    }
    StartupTrace::Mark("game: palette read");
    shell->compileWhileLoading_ = options.compileWhileLoading;
    shell->lists_ = render::RenderLists::Create({options.fontFile, *palette.text}, error);
    if (!shell->lists_) return nullptr;
    StartupTrace::Mark("game: font loaded, icons painted");

    GameAssembly::Options game;
    const engine::ContentSource* source = content.get();
    game.content = std::move(content);
    game.store = options.store;
    game.dataDir = options.dataDir;
    game.storeOpened = [&options](engine::KeyValueStore& store) {
        if (options.level > 0) Utils::SetPrefsIntValue(store, GamePrefs::LEVEL, options.level);
        if (!options.playLoading && !Utils::GetPrefsBoolValue(store, AdsService::HAS_CONSENT_KEY, false))
            Utils::SetPrefsBoolValue(store, AdsService::HAS_CONSENT_KEY, true);
        if (options.switches) {
            Utils::SetPrefsIntValue(store, GamePrefs::SOUNDS, *options.switches ? 1 : 0);
            Utils::SetPrefsIntValue(store, GamePrefs::VIBRA, *options.switches ? 1 : 0);
        }
        if (options.reducedMotion)
            Utils::SetPrefsIntValue(store, GamePrefs::REDUCED_MOTION, *options.reducedMotion ? 1 : 0);
        if (options.largerText)
            Utils::SetPrefsIntValue(store, GamePrefs::LARGER_TEXT, *options.largerText ? 1 : 0);
    };
    GameShell* self = shell.get();
    const bool keepSession = options.saveSession && !options.record;
    std::uint64_t seed = options.randomSeed;
    // A replay needs the draws the session had: a session kept for saving names its seed.
    if (keepSession && seed == 0) seed = (std::uint64_t{std::random_device{}()} % 1'000'000'000u) + 1u;
    game.devices = [&options, self, keepSession] {
        GameAssembly::Devices devices = MakeDevices(options);
        if (keepSession)
            devices.sessionExport =
                std::make_unique<MemorySessionExport>(self->session_, options.saveSession);
        return devices;
    };
    game.sounds = [&sounds] { return sounds.Take(); };
    game.seed = seed;
    // A recorded session names one seed for the engine's draws and the ad network's alike.
    if (keepSession || options.record) game.adsSeed = seed;
    game.screen = GameAssembly::Screen{shell->framebuffer_, 160.0f};
    game.ads = options.ads;
    game.configure = options.configure;
    if (!options.playLoading) game.loadingTime = 0.0f;
    // Each scene's glyphs are baked as it opens, before its first frame is drawn. The first opens
    // before the assembly is handed back, so the engine comes from the scene's scope.
    game.sceneLoaded = [self, source](engine::Scene&, engine::DiContainer& scope) {
        self->Prewarm(scope.Resolve<engine::Engine>(), *source, scope.TryResolve<Texts>());
    };
    game.trace = &StartupTrace::Mark;
    shell->game_ = GameAssembly::Start(std::move(game), error);
    if (!shell->game_) return nullptr;
    shell->CheckThemes();
    if (options.announce) shell->announcer_ = std::make_unique<LiveAnnouncer>(shell->App(), options.announce);
    if (options.record) {
        shell->recorder_ = std::make_unique<SessionRecorder>(shell->Engine(), shell->App(),
                                                             options.randomSeed, options.record);
    } else if (keepSession) {
        shell->recorder_ = std::make_unique<SessionRecorder>(
            shell->Engine(), shell->App(), seed, [self](const std::string& line) { self->session_ += line; });
    }
    shell->Engine().Input().SetHasTouch(options.hasTouch);
    // The first update starts the loading scene; passing through, the next opens the game scene
    // and sets the level up, all before the first frame is shown.
    shell->Update(0.0f);
    for (int i = 0; i < 10 && !options.playLoading && !shell->App().InGameScene(); ++i) shell->Update(0.0f);
    if (!options.playLoading && !shell->App().InGameScene()) {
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
    // The game goes before the renderer, and both before the devices and the store it uses.
    recorder_.reset();
    announcer_.reset();
    if (game_) game_->EndGame();
    renderer_.reset();
    lists_.reset();
}

void GameShell::CheckThemes() {
    const render::Palette& palette = Lists().GetPalette();
    for (const auto& theme : App().Meta().LevelThemes) {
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
// character of the configuration's texts and of the text table in the player's language.
void GameShell::Prewarm(engine::Engine& engine, const engine::ContentSource& content, const Texts* texts) {
    std::string text;
    for (char c = ' '; c < 127; ++c) text += c;
    std::set<std::string> wide;
    for (engine::Scene* scene : engine.Scenes()) {
        for (const engine::Label* label : scene->FindComponents<engine::Label>())
            CollectWide(label->text, wide);
    }
    const auto config = content.ReadBounded(GameMetaLoader::kConfigPath, GameMetaLoader::kMaxTextBytes);
    if (config.text) CollectWide(*config.text, wide);
    // The texts of the player's language that no label shows yet (another language's glyphs are
    // baked when the player switches to it).
    if (texts != nullptr) {
        for (const auto& key : texts->Table().Keys()) CollectWide(texts->Get(key), wide);
    }
    for (const auto& c : wide) text += c;
    Lists().Glyphs().Prewarm(text);
    StartupTrace::Mark("game: glyphs baked");
}

void GameShell::Resize(engine::Vec2 framebuffer, float dpi) {
    framebuffer_ = glm::max(framebuffer, engine::Vec2(1.0f));
    Engine().SetScreen(framebuffer_, dpi);
}

bool GameShell::Frame(float seconds) {
    const float before = seconds_;
    Update(seconds);
    const render::FrameLists& lists = Lists().Build(Engine().Scenes(), framebuffer_);
    if (!continuous_ && !Engine().NeedsRedraw() && !picture_.Differs(lists)) {
        stillSeconds_ += seconds_ - before;
        return false;
    }
    picture_.Drawn(lists);
    Engine().MarkDrawn();
    if (renderer_) {
        CompileProgramsWhileLoading();
        renderer_->Draw(lists, seconds_ - stillSeconds_);
    }
    ++framesDrawn_;
    return true;
}

float GameShell::FrameSeconds(double previous, double now) {
    return static_cast<float>(std::clamp(now - previous, 0.0, kLongestFrame));
}

void GameShell::Update(float seconds) {
    // The game stands still while the player is away; the session's clock runs on.
    const float played = away_ ? 0.0f : seconds;
    seconds_ += played;
    float left = played;
    do {
        const float step = std::min(left, kLongestStep);
        Engine().Frame(step);
        left -= step;
    } while (left > 1e-6f);
    if (announcer_) announcer_->Frame();
    if (recorder_) recorder_->Frame(seconds);
}

void GameShell::Draw() {
    if (!renderer_) return;
    CompileProgramsWhileLoading();
    renderer_->Render(Engine().Scenes(), framebuffer_, seconds_ - stillSeconds_);
    ++framesDrawn_;
}

void GameShell::CompileProgramsWhileLoading() {
    // The loading scene's first picture goes up at once; before the next one, the driver compiles
    // every program the level draws with (hidden: the frame's own drawing clears it), so that the
    // level and its first popup, which the player waits on, pay no compile.
    if (compileWhileLoading_ && !programsCompiled_ && framesDrawn_ > 0 && !App().InGameScene()) {
        renderer_->CompilePrograms(framebuffer_);
        programsCompiled_ = true;
        StartupTrace::Mark("renderer: programs compiled");
    }
}

void GameShell::PointerDown(int id, engine::Vec2 pixel) {
    if (recorder_) recorder_->PointerDown(id, pixel);
    Engine().Input().PointerDown(id, pixel);
}

void GameShell::PointerMove(int id, engine::Vec2 pixel) {
    if (recorder_) recorder_->PointerMove(id, pixel);
    Engine().Input().PointerMove(id, pixel);
}

void GameShell::PointerUp(int id, engine::Vec2 pixel) {
    if (recorder_) recorder_->PointerUp(id, pixel);
    Engine().Input().PointerUp(id, pixel);
}

void GameShell::Scroll(engine::Vec2 pixel, float notches) {
    if (recorder_) recorder_->Scroll(notches);
    Engine().Input().Scroll(pixel, notches);
}

void GameShell::SetHasTouch(bool hasTouch) {
    Engine().Input().SetHasTouch(hasTouch);
}

// After the close the game has ended: a last key report reaches nothing.
void GameShell::KeyDown(engine::Key key, bool shift) {
    if (closed_) return;
    if (recorder_) recorder_->KeyDown(key, shift);
    Engine().Keys().KeyDown(key, shift);
}

void GameShell::KeyUp(engine::Key key) {
    if (closed_) return;
    if (recorder_) recorder_->KeyUp(key);
    Engine().Keys().KeyUp(key);
}

void GameShell::SetFocus(bool hasFocus) {
    // Keys held when the window lost the keyboard are never reported up.
    if (!hasFocus && !closed_) Engine().Keys().ReleaseAll();
    if (recorder_) recorder_->Focus(hasFocus);
    focused_ = hasFocus;
    ReportPresence();
}

void GameShell::SetMinimised(bool minimised) {
    minimised_ = minimised;
    ReportPresence();
}

void GameShell::Close() {
    if (closed_) return;
    if (recorder_) recorder_->Close();
    recorder_.reset();
    closed_ = true;
    ReportPresence();
    if (game_) game_->Close();
}

void GameShell::ReportPresence() {
    away_ = closed_ || !focused_ || minimised_;
    if (game_) game_->SetPresent(!away_);
}

bool GameShell::OpenPopup(const std::string& className) {
    PopupsManager* manager = PopupsManager::Instance.Get();
    Popup* popup = manager != nullptr ? manager->ShowNamed(className) : nullptr;
    if (popup == nullptr) return false;
    // Configured as the game configures them after opening: the level's stars, a level chest,
    // the hint pack.
    if (auto* victory = dynamic_cast<VictoryPopup*>(popup)) {
        const auto* bar = App().GameScene().FindComponent<TopBar>();
        victory->Setup(bar != nullptr ? bar->GetStars() : 0);
    } else if (auto* chest = dynamic_cast<ChestPopup*>(popup)) {
        chest->SetupChest(ChestType::LEVEL_CHEST);
    } else if (auto* boosters = dynamic_cast<AddHintPopup*>(popup)) {
        boosters->Setup(HintType::HINT);
    } else if (auto* tiles = dynamic_cast<NewTilesPopup*>(popup)) {
        // The cubes of the theme the next level plays in, as a win that brings it shows them.
        const auto& themes = App().Meta().LevelThemes;
        const std::int32_t next = App().Project().Resolve<GameDataModel>().Level() + 1;
        if (!themes.empty())
            tiles->SetupData(
                ThemeAlbum::CubeSprites(*themes[GameDataModel::LevelThemeIndex(next, themes.size())]));
    }
    return true;
}

}  // namespace unstack
