#pragma once

#include <memory>
#include <string>

#include "app/shell/GameShell.h"
#include "platform/gl/FramePresenter.h"
#include "platform/gl/MsaaTarget.h"

struct GLFWwindow;

namespace unstack {

// The game in a desktop window: GLFW with a GL ES 3.0 context over EGL, portrait 540 x 960 by
// default, resizable, sized by the screen's pixel density. The mouse is the pointer, and the
// keyboard plays too (the arrows turn, Z undoes, H hints, Esc pauses or goes back, Tab and Enter
// walk and press a popup's buttons); the window's focus and its minimising are the player's
// presence (the shell holds the game still while they are away); closing the window ends the run
// through the shell's Close, progress stored.
class DesktopWindow {
public:
    // Null with `error` set when no window or context can be made (no display, no GL ES 3.0).
    static std::unique_ptr<DesktopWindow> Open(const GameShell::Options& options, int width, int height,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // One frame: the input since the last one, the game's update, and the picture when one is
    // needed (GameShell::Frame). After a frame that drew nothing it first waits for input, at
    // most GameShell::kIdleWait; otherwise it waits for nothing but the display's swap.
    void Frame();
    bool Open() const;

private:
    DesktopWindow() = default;
    void UpdateSize();
    engine::Vec2 ToPixels(double x, double y) const;

    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnScroll(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);
    static void OnIconify(GLFWwindow* window, int iconified);
    static void OnClose(GLFWwindow* window);
    static void OnRefresh(GLFWwindow* window);

    GLFWwindow* window_ = nullptr;
    std::unique_ptr<GameShell> shell_;
    std::unique_ptr<platform::MsaaTarget> target_;
    std::unique_ptr<platform::FramePresenter> presenter_;
    double lastTime_ = 0.0;
    bool pointerDown_ = false;
    bool still_ = false;  // the last frame drew nothing
    long frames_ = 0;
    engine::Vec2 pixelsPerPoint_{1.0f};
};

}  // namespace unstack
