#include "app/desktop/DesktopWindow.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/shell/StartupTrace.h"
#include "engine/core/Log.h"
#include "platform/gl/FramePresenter.h"
#include "platform/gl/GlDriverPreload.h"
#include "platform/threads/BackgroundTask.h"
#include "render/Renderer.h"

namespace unstack {

namespace {

DesktopWindow* Of(GLFWwindow* window) {
    return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

// Dots per inch of the monitor the window opened on, from its physical size; a desktop's usual
// 96 scaled by the content scale when the monitor does not say.
float MonitorDpi(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    glfwGetWindowContentScale(window, &scaleX, &scaleY);
    if (monitor != nullptr) {
        int widthMm = 0;
        int heightMm = 0;
        glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        if (mode != nullptr && widthMm > 50) {
            const float dpi = static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
            if (dpi >= 60.0f && dpi <= 700.0f) return dpi;
        }
    }
    return 96.0f * scaleX;
}

// The game's keys by GLFW key code; every other key is left to the window.
constexpr std::pair<int, engine::Key> kGameKeys[] = {
    {GLFW_KEY_LEFT, engine::Key::Left},
    {GLFW_KEY_RIGHT, engine::Key::Right},
    {GLFW_KEY_UP, engine::Key::Up},
    {GLFW_KEY_DOWN, engine::Key::Down},
    {GLFW_KEY_TAB, engine::Key::Tab},
    {GLFW_KEY_ENTER, engine::Key::Enter},
    {GLFW_KEY_KP_ENTER, engine::Key::Enter},
    {GLFW_KEY_SPACE, engine::Key::Space},
    {GLFW_KEY_ESCAPE, engine::Key::Escape},
    {GLFW_KEY_Z, engine::Key::Z},
    {GLFW_KEY_H, engine::Key::H},
};

engine::Key GameKey(int key) {
    for (const auto& [code, game] : kGameKeys) {
        if (code == key) return game;
    }
    return engine::Key::None;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const GameShell::Options& options, int width, int height,
                                                   std::string& error) {
    // The game itself (the font, the icons, the level) takes about as long as the window and its
    // context: it is made meanwhile, touched by nothing else until it is taken.
    struct Made {
        std::unique_ptr<GameShell> shell;
        std::string error;
    };
    platform::BackgroundTask<bool> driver([] {
        const bool loaded = platform::PreloadGlDriver();
        StartupTrace::Mark("GL driver loaded");
        return loaded;
    });
    platform::BackgroundTask<Made> making([options] {
        Made made;
        made.shell = GameShell::Create(options, made.error);
        return made;
    });
    if (glfwInit() != GLFW_TRUE) {
        const char* reason = nullptr;
        glfwGetError(&reason);
        error = std::string("no window system: ") + (reason != nullptr ? reason : "GLFW cannot start");
        return nullptr;
    }
    StartupTrace::Mark("window system up");
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // No multisampled surface: the frame is drawn through a multisampled target of our own.
    glfwWindowHint(GLFW_SAMPLES, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    driver.Take();
    StartupTrace::Mark("GL driver taken");
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->window_ = glfwCreateWindow(width, height, "Unstack", nullptr, nullptr);
    if (self->window_ == nullptr) {
        const char* reason = nullptr;
        glfwGetError(&reason);
        error = std::string("no GL ES 3.0 window: ") + (reason != nullptr ? reason : "unknown reason");
        return nullptr;
    }
    glfwMakeContextCurrent(self->window_);
    glfwSwapInterval(1);
    glfwSetWindowSizeLimits(self->window_, 270, 360, GLFW_DONT_CARE, GLFW_DONT_CARE);
    StartupTrace::Mark("window and context made");
    // While the game loads on its thread, the frame's target is made at the window's size and
    // the driver builds its resolve code, both of which the first frame would otherwise wait for.
    // Its colour a shader can read, so that our own resolve replaces the GL's blit.
    self->target_ = std::make_unique<platform::MsaaTarget>(true);
    int fbWidth = 0;
    int fbHeight = 0;
    glfwGetFramebufferSize(self->window_, &fbWidth, &fbHeight);
    self->presenter_ = std::make_unique<platform::FramePresenter>();
    if (self->target_->Resize(fbWidth, fbHeight)) {
        self->target_->Bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        self->presenter_->Warm(*self->target_, 0);
    }
    StartupTrace::Mark("frame target made, presenting warmed");

    Made made = making.Take();
    StartupTrace::Mark("game taken from its thread");
    if (!made.shell || !made.shell->StartRenderer(made.error)) {
        error = made.error;
        return nullptr;
    }
    self->shell_ = std::move(made.shell);
    platform::FramePresenter* presenter = self->presenter_.get();
    platform::MsaaTarget* target = self->target_.get();
    self->shell_->Renderer().SetFrameCopy(
        [presenter, target](GLuint framebuffer) { return presenter->CopyInto(*target, framebuffer); });
    StartupTrace::Mark("renderer started");
    self->UpdateSize();

    glfwSetWindowUserPointer(self->window_, self.get());
    glfwSetMouseButtonCallback(self->window_, &DesktopWindow::OnMouseButton);
    glfwSetCursorPosCallback(self->window_, &DesktopWindow::OnCursor);
    glfwSetScrollCallback(self->window_, &DesktopWindow::OnScroll);
    glfwSetKeyCallback(self->window_, &DesktopWindow::OnKey);
    glfwSetWindowFocusCallback(self->window_, &DesktopWindow::OnFocus);
    glfwSetWindowIconifyCallback(self->window_, &DesktopWindow::OnIconify);
    glfwSetWindowCloseCallback(self->window_, &DesktopWindow::OnClose);
    glfwSetWindowRefreshCallback(self->window_, &DesktopWindow::OnRefresh);
    self->lastTime_ = glfwGetTime();
    return self;
}

DesktopWindow::~DesktopWindow() {
    // The game (and the store it writes through) goes while its context is still current.
    if (shell_) shell_->Close();
    shell_.reset();
    presenter_.reset();
    target_.reset();
    if (window_ != nullptr) glfwDestroyWindow(window_);
    glfwTerminate();
}

bool DesktopWindow::Open() const {
    return window_ != nullptr && glfwWindowShouldClose(window_) == GLFW_FALSE;
}

void DesktopWindow::UpdateSize() {
    int fbWidth = 0;
    int fbHeight = 0;
    int winWidth = 0;
    int winHeight = 0;
    glfwGetFramebufferSize(window_, &fbWidth, &fbHeight);
    glfwGetWindowSize(window_, &winWidth, &winHeight);
    if (fbWidth <= 0 || fbHeight <= 0 || winWidth <= 0 || winHeight <= 0) return;  // minimised
    pixelsPerPoint_ = {static_cast<float>(fbWidth) / static_cast<float>(winWidth),
                       static_cast<float>(fbHeight) / static_cast<float>(winHeight)};
    const engine::Vec2 size(static_cast<float>(fbWidth), static_cast<float>(fbHeight));
    if (size != shell_->Framebuffer()) shell_->Resize(size, MonitorDpi(window_) * pixelsPerPoint_.x);
}

engine::Vec2 DesktopWindow::ToPixels(double x, double y) const {
    return {static_cast<float>(x) * pixelsPerPoint_.x, static_cast<float>(y) * pixelsPerPoint_.y};
}

void DesktopWindow::Frame() {
    // After a frame that drew nothing, sleep until input comes or the next update is due; the
    // swap's wait for the display paces the frames that draw.
    if (still_) {
        glfwWaitEventsTimeout(GameShell::kIdleWait);
    } else {
        glfwPollEvents();
    }
    UpdateSize();
    const double now = glfwGetTime();
    const float seconds = GameShell::FrameSeconds(lastTime_, now);
    lastTime_ = now;
    const engine::Vec2 size = shell_->Framebuffer();
    target_->Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    target_->Bind();
    const bool first = frames_++ == 0;
    if (first) StartupTrace::Mark("first frame: target made");
    still_ = !shell_->Frame(seconds);
    if (still_) return;  // the window keeps showing the last picture
    if (first) StartupTrace::Mark("first frame: drawn");
    presenter_->Present(*target_, 0);
    if (first) StartupTrace::Mark("first frame: resolved");
    glfwSwapBuffers(window_);
}

void DesktopWindow::OnRefresh(GLFWwindow* window) {
    // The system lost the window's pixels (uncovered, without a compositor): draw it again.
    Of(window)->shell_->RequestFrame();
}

void DesktopWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    DesktopWindow* self = Of(window);
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    const engine::Vec2 pixel = self->ToPixels(x, y);
    if (action == GLFW_PRESS) {
        self->pointerDown_ = true;
        self->shell_->PointerDown(0, pixel);
    } else if (action == GLFW_RELEASE && self->pointerDown_) {
        self->pointerDown_ = false;
        self->shell_->PointerUp(0, pixel);
    }
}

void DesktopWindow::OnCursor(GLFWwindow* window, double x, double y) {
    DesktopWindow* self = Of(window);
    self->shell_->PointerMove(0, self->ToPixels(x, y));
}

// The wheel (and a trackpad's two-finger scroll or pinch, which the system reports as one) zooms the
// shape: nothing else in the game scrolls.
void DesktopWindow::OnScroll(GLFWwindow* window, double /*x*/, double y) {
    DesktopWindow* self = Of(window);
    double cx = 0.0;
    double cy = 0.0;
    glfwGetCursorPos(window, &cx, &cy);
    self->shell_->Scroll(self->ToPixels(cx, cy), static_cast<float>(y));
}

void DesktopWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int mods) {
    const engine::Key game = GameKey(key);
    if (game == engine::Key::None) return;
    DesktopWindow* self = Of(window);
    if (action == GLFW_RELEASE) {
        self->shell_->KeyUp(game);
        return;
    }
    // A held key repeats only the focus's walk: a held Z must not undo the whole level, and the
    // arrows turn for as long as they are held anyway.
    if (action == GLFW_REPEAT && game != engine::Key::Tab) return;
    self->shell_->KeyDown(game, (mods & GLFW_MOD_SHIFT) != 0);
}

void DesktopWindow::OnFocus(GLFWwindow* window, int focused) {
    Of(window)->shell_->SetFocus(focused == GLFW_TRUE);
}

void DesktopWindow::OnIconify(GLFWwindow* window, int iconified) {
    Of(window)->shell_->SetMinimised(iconified == GLFW_TRUE);
}

void DesktopWindow::OnClose(GLFWwindow* window) {
    Of(window)->shell_->Close();
}

}  // namespace unstack
