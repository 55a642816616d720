#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/shell/GameShell.h"
#include "platform/gl/MsaaTarget.h"
#include "platform/web/WebFocus.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenUiEvent;
struct EmscriptenWheelEvent;

namespace unstack {

// The game in a browser page: a WebGL 2 context on the page's canvas, the canvas kept at the
// device's pixel ratio (at most 2 unless the address asks for more) as the page resizes or turns, the mouse
// and every finger as pointers (the first finger taps and turns, a second one pinches), the wheel as zoom,
// the desktop's keys as on the desktop (arrows, Z, H, Esc, Tab, Enter, Space), the page's visibility as
// focus, the system's prefers-reduced-motion (at start and as it changes), and one frame per animation frame
// of the browser.
class WebGame {
public:
    // `canvas` is a CSS selector ("#canvas"). Null with `error` set when the page has no WebGL 2
    // or the game cannot start.
    static std::unique_ptr<WebGame> Start(const GameShell::Options& options, const std::string& canvas,
                                          std::string& error);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One animation frame: the size, the game's update, and the picture when it changed or the
    // player is touching (GameShell::Frame); a still picture is left on the canvas.
    void Frame();
    // Animation frames run (each updates the game), and those that drew.
    int Frames() const { return frames_; }
    int FramesDrawn() const { return drawn_; }

    // What the browser tests read, in CSS pixels from the canvas's top-left, as JSON arrays:
    // the cubes on screen [{x, y, free, visible}] (free: a tap sends it off; visible: a tap at
    // its centre reaches it) and the controls a tap can press [{path, x, y, width, height}].
    std::string TestCubes();
    std::string TestControls();
    // The level number the top bar shows (0 outside the game scene) and the top popup's class
    // name ("" with none open).
    int TestLevel();
    // How far the player has zoomed into the level (1: fitted; 0 outside the game scene).
    float TestZoom();
    std::string TestPopup();
    // What the top bar's clock shows ("01:20"), or "" on a level without one.
    std::string TestClock();

private:
    WebGame() = default;
    void UpdateSize();
    engine::Vec2 ToPixels(double cssX, double cssY) const;
    engine::Vec2 ToCss(engine::Vec2 pixel) const;

    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);

    std::string canvas_;
    int context_ = 0;
    std::unique_ptr<GameShell> shell_;
    std::unique_ptr<platform::MsaaTarget> target_;
    std::unique_ptr<platform::WebFocus> focus_;
    double lastTime_ = 0.0;
    double pixelRatio_ = 1.0;
    bool mouseDown_ = false;
    bool touching_ = false;
    // The fingers down, by pointer id, where each was last seen.
    std::map<int, engine::Vec2> touches_;
    int frames_ = 0;
    int drawn_ = 0;
    double maxPixelRatio_ = 2.0;
    bool reducedMotion_ = false;
};

}  // namespace unstack
