#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/boot/GameAssembly.h"
#include "app/shell/PictureChange.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"
#include "platform/ads/AdsSimulatorSettings.h"
#include "render/RenderLists.h"

namespace unstack::engine {
class ContentSource;
class Engine;
class KeyValueStore;
class ResilientStore;
}  // namespace unstack::engine

namespace unstack::render {
class Renderer;
}

namespace unstack {

class GameApplication;
class GameMeta;
class LiveAnnouncer;
class SessionRecorder;
class Texts;

// The running game with its renderer and devices: what a window, a screenshot or a render test
// drives. The platform around it owns the GL context (current for the shell's whole life), feeds
// it pointer events, focus and the surface size, and calls Frame once per displayed frame;
// nothing in a frame blocks.
class GameShell {
public:
    struct Options {
        std::filesystem::path contentDir;
        std::string fontFile;
        // The player's store. Null: the SQLite store in `dataDir`.
        std::shared_ptr<engine::KeyValueStore> store;
        std::filesystem::path dataDir;
        // Start on this level number instead of the stored one (0: the stored one); it is stored.
        int level = 0;
        // The sound and vibration switches to store before the game starts (pictures of either
        // state); unset leaves the stored ones.
        std::optional<bool> switches;
        // The reduced-motion and larger-text switches to store before the game starts; unset
        // leaves the stored ones.
        std::optional<bool> reducedMotion;
        std::optional<bool> largerText;
        // Real sound (OpenAL) and haptics devices; off for tests and screenshots, which get a silent
        // sound device and no haptics.
        bool devices = true;
        // A fixed seed for the engine's random source (0: from the system), so pictures repeat.
        std::uint64_t randomSeed = 0;
        // Runs on the loaded configuration before anything reads it (tests and benchmarks).
        std::function<void(GameMeta&)> configure;
        // The simulated ad network; unset: the "ads_simulator" section of the content's
        // settings.json. Pictures pass AdsSimulatorSettings::Quiet(), so that no ad ever shows.
        std::optional<platform::AdsSimulatorSettings> ads;
        // Play the loading scene as the player meets it: the consent popup while none is stored,
        // then the bar filling for its time. Off, the shell passes through it as a returning
        // player would (the consent taken as given and stored, the bar at once) and starts on
        // the level.
        bool playLoading = false;
        // Have the driver compile the level's programs behind the loading scene's second frame;
        // off only for the benchmark that weighs what it saves.
        bool compileWhileLoading = true;
        // Whether the screen takes touches; a desktop window has only the mouse, and the game's
        // tips speak of the wheel there.
        bool hasTouch = true;

        // What a platform other than the desktop brings in place of its devices (the browser's),
        // made once at Create. A piece left null: no haptics, no analytics, silent sound; the
        // device is required.
        using PlatformDevices = GameAssembly::Devices;
        std::function<PlatformDevices()> platformDevices;

        // Takes the player's session as a replay script, a line at a time, when set: the taps,
        // presses, drags, focus changes and the close, with the play time between them.
        std::function<void(const std::string&)> record;
        // Development builds record every session from the start when this is set (and `record`
        // is not): the developer popup's "Save session" hands the script so far to it (the
        // browser's download). True when it was taken. With no seed given, one is drawn and
        // named in the script, so that a replay meets the same draws.
        std::function<bool(const std::string& script)> saveSession;

        // Takes what a screen reader should say, a text at a time, when set (the page's live
        // region): the level starting, the countdown's last seconds, the result.
        std::function<void(const std::string&)> announce;
    };

    // The game without its renderer: the content, the store, the devices, the font and icons, and
    // the level set up (or the loading scene, with `playLoading`). It needs no GL, so it can be made on
    // another thread while the platform makes the window and its context. Null with `error` set when
    // something cannot be had.
    static std::unique_ptr<GameShell> Create(const Options& options, std::string& error);
    // The renderer, on the GL context current on this thread; false with `error` set when it fails.
    bool StartRenderer(std::string& error);
    // Both in turn.
    static std::unique_ptr<GameShell> Start(const Options& options, std::string& error);
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // The drawing surface in pixels and the screen's density in dots per inch.
    void Resize(engine::Vec2 framebuffer, float dpi);
    engine::Vec2 Framebuffer() const { return framebuffer_; }

    // The real time between two frames as the game counts it, the same in every window: all of
    // it, so that a slow frame (a busy phone, WebGL drawn in software) keeps the countdown on the
    // wall clock's pace, but no more than kLongestFrame, so that a stall (a dragged window, a
    // machine asleep) does not run the level on by itself.
    static constexpr double kLongestFrame = 0.5;
    static float FrameSeconds(double previous, double now);

    // One frame: `seconds` of real time pass, the game updates, and the picture is drawn into the
    // bound framebuffer when a frame is needed: the engine's NeedsRedraw (input, a finger or key
    // held), a picture other than the last one drawn (anything that moved, a label's new text, a
    // new size), or continuous drawing. True when it was needed (and drawn, once the renderer has
    // started); false leaves the bound framebuffer untouched, and the platform shows the last
    // picture and waits (kIdleWait) instead of presenting. The update runs either way, so game
    // time, the countdown, timers and ads keep the wall clock's pace.
    bool Frame(float seconds);
    // How long a platform that drew nothing may wait for input before the next frame's update:
    // a change that comes by itself (a timer firing, the countdown's next second) is seen this
    // late at most.
    static constexpr double kIdleWait = 1.0 / 30.0;
    // Draws every frame, as the loop did before it skipped still ones (to measure against).
    void SetContinuous(bool continuous) { continuous_ = continuous; }
    // The next frame is drawn whatever it shows (the window was uncovered, its pixels lost).
    void RequestFrame() { picture_.Forget(); }
    // Frames drawn (or, before the renderer starts, wanted) by Frame and Draw.
    long FramesDrawn() const { return framesDrawn_; }
    // The game's update without drawing (for screenshots that skip ahead). A long frame updates
    // in steps of at most kLongestStep, the frame the game's loops were tuned for.
    static constexpr float kLongestStep = 0.1f;
    void Update(float seconds);
    // Draws into the bound framebuffer; nothing before the renderer has started.
    void Draw();

    // Pointer reports in framebuffer pixels, origin top-left.
    void PointerDown(int id, engine::Vec2 pixel);
    void PointerMove(int id, engine::Vec2 pixel);
    void PointerUp(int id, engine::Vec2 pixel);
    // A wheel turn at `pixel` (notches, positive away from the player); the game zooms with it.
    void Scroll(engine::Vec2 pixel, float notches);
    // Whether the screen takes touches, when the platform learns it only later (a browser page).
    void SetHasTouch(bool hasTouch);
    // Keyboard reports: a press (Shift held or not) and a release.
    void KeyDown(engine::Key key, bool shift);
    void KeyUp(engine::Key key);

    // Whether the player is here, as the platform reports it: the window's or page's focus, and
    // whether the window is minimised. The game goes away when either is lost (the reminders are
    // set, the queued analytics sent) and comes back once both are had again. The reports may
    // come in any order and repeat (a minimise often brings a focus loss with it): only a change
    // of presence reaches the game, so it goes away once per absence. While the player is away
    // the frames hold the game still, game time and real time alike (the countdown does not run),
    // as the browser holds a hidden page by giving it no frames.
    void SetFocus(bool hasFocus);
    void SetMinimised(bool minimised);
    // The end of a run: what the desktop window's close does, and the entry for anything that must
    // end a run the same way (a replay's quit). The game goes away as on a focus loss, unless it is
    // away already (it went then), and ends, its progress stored; later focus reports reach
    // nothing. A second call does nothing.
    void Close();

    // Opens a popup by its class name over the level, configured as the game would configure it;
    // false when the scene has none by that name.
    bool OpenPopup(const std::string& className);

    engine::Engine& Engine() { return game_->Engine(); }
    GameApplication& App() { return game_->App(); }
    render::Renderer& Renderer() { return *renderer_; }
    // The renderer's CPU half, before and after the renderer starts.
    render::RenderLists& Lists();
    // The store the game writes to: the platform's behind the layer that keeps refused writes.
    engine::KeyValueStore& Store() { return game_->Store(); }
    engine::ResilientStore& Resilient() { return game_->Resilient(); }
    float Seconds() const { return seconds_; }

private:
    // Once, on the loading scene's second drawn frame: every program compiled behind its picture.
    void CompileProgramsWhileLoading();
    GameShell() = default;
    void Prewarm(engine::Engine& engine, const engine::ContentSource& content, const Texts* texts);
    void CheckThemes();
    // Tells the game when the player's presence changes.
    void ReportPresence();

    std::unique_ptr<GameAssembly> game_;
    std::unique_ptr<SessionRecorder> recorder_;   // while a session is recorded
    std::string session_;                         // the script so far, when kept in memory
    std::unique_ptr<LiveAnnouncer> announcer_;    // when the platform has a screen reader's region
    std::unique_ptr<render::RenderLists> lists_;  // until the renderer takes them
    std::unique_ptr<render::Renderer> renderer_;
    engine::Vec2 framebuffer_{540.0f, 960.0f};
    float seconds_ = 0.0f;
    // Play time that passed with nothing drawn: the backdrop's drift stands still through it.
    float stillSeconds_ = 0.0f;
    PictureChange picture_;
    bool continuous_ = false;
    long framesDrawn_ = 0;
    // What the platform reported, and what the game was last told.
    bool focused_ = true;
    bool minimised_ = false;
    bool closed_ = false;
    bool away_ = false;
    // Whether the loading scene has had the programs compiled behind it.
    bool programsCompiled_ = false;
    bool compileWhileLoading_ = true;
};

}  // namespace unstack
