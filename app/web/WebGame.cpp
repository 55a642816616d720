#include "app/web/WebGame.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameApplication.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/ViewZoom.h"
#include "game/hud/TopBar.h"
#include "game/level/GameController.h"
#include "game/popups/PopupsManager.h"
#include "game/signals/TextSignals.h"
#include "game/text/Texts.h"
#include "platform/web/WebMotion.h"

namespace unstack {

namespace {

// A CSS pixel is about 1/160 inch on phones (the web's "reference pixel"), so the screen's dpi is
// that times the device pixel ratio.
constexpr float kCssPixelsPerInch = 160.0f;

// The canvas is drawn at the device's pixel ratio up to this: past 2 a phone's screen shows no
// finer picture a player can see, while the pixels to fill grow by half again or more. The page's
// address may lift it (or lower it), "?max-pixel-ratio=3", for a tester's sharpest picture.
constexpr double kDefaultMaxPixelRatio = 2.0;

// clang-format off
EM_JS(double, unstack_max_pixel_ratio, (), {
    var value = parseFloat(new URLSearchParams(location.search).get("max-pixel-ratio"));
    return isFinite(value) ? value : 0;
});

EM_JS(void, unstack_set_page_language, (const char* lang, const char* title), {
    document.documentElement.lang = UTF8ToString(lang);
    document.title = UTF8ToString(title);
});
// clang-format on

// The page speaks the game's language: its lang attribute (for the browser's fonts, a screen
// reader, the offer to translate) and its title.
void ShowPageLanguage(const Texts& texts) {
    const std::string lang =
        texts.Current() == Language::zh ? "zh-Hans" : std::string(ToString(texts.Current()));
    unstack_set_page_language(lang.c_str(), texts.Get("page.title").c_str());
}

// The game's keys by the event's key name; every other key is left to the page.
constexpr std::pair<std::string_view, engine::Key> kGameKeys[] = {
    {"ArrowLeft", engine::Key::Left},
    {"ArrowRight", engine::Key::Right},
    {"ArrowUp", engine::Key::Up},
    {"ArrowDown", engine::Key::Down},
    {"Tab", engine::Key::Tab},
    {"Enter", engine::Key::Enter},
    {" ", engine::Key::Space},
    {"Escape", engine::Key::Escape},
    {"z", engine::Key::Z},
    {"Z", engine::Key::Z},
    {"h", engine::Key::H},
    {"H", engine::Key::H},
};

engine::Key GameKey(std::string_view key) {
    for (const auto& [name, game] : kGameKeys) {
        if (name == key) return game;
    }
    return engine::Key::None;
}

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const GameShell::Options& options, const std::string& canvas,
                                        std::string& error) {
    std::unique_ptr<WebGame> self(new WebGame());
    self->canvas_ = canvas;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The frame is drawn through a multisampled target of our own, as on the desktop: the
    // renderer reads the frame back for its blurred backdrop, which WebGL allows only from a
    // buffer of the same format. So the canvas is a plain RGBA one that takes the resolved frame.
    attributes.alpha = EM_TRUE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL 2";
        return nullptr;
    }
    self->context_ = static_cast<int>(context);
    emscripten_webgl_make_context_current(context);

    self->shell_ = GameShell::Start(options, error);
    if (!self->shell_) return nullptr;
    self->target_ = std::make_unique<platform::MsaaTarget>();
    const double asked = unstack_max_pixel_ratio();
    self->maxPixelRatio_ = asked > 0.0 ? std::clamp(asked, 0.5, 8.0) : kDefaultMaxPixelRatio;
    self->UpdateSize();
    engine::DiContainer& project = self->shell_->App().Project();
    if (const Texts* texts = project.TryResolve<Texts>()) {
        ShowPageLanguage(*texts);
        project.Bus().Subscribe<LanguageChangedSignal>(std::function<void(const LanguageChangedSignal&)>(
            [texts](const LanguageChangedSignal&) { ShowPageLanguage(*texts); }));
    }

    WebGame* game = self.get();
    const char* target = self->canvas_.c_str();
    emscripten_set_mousedown_callback(target, game, EM_TRUE, &WebGame::OnMouse);
    emscripten_set_mousemove_callback(target, game, EM_TRUE, &WebGame::OnMouse);
    // A release outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, &WebGame::OnMouse);
    emscripten_set_touchstart_callback(target, game, EM_TRUE, &WebGame::OnTouch);
    emscripten_set_touchmove_callback(target, game, EM_TRUE, &WebGame::OnTouch);
    emscripten_set_touchend_callback(target, game, EM_TRUE, &WebGame::OnTouch);
    emscripten_set_touchcancel_callback(target, game, EM_TRUE, &WebGame::OnTouch);
    emscripten_set_wheel_callback(target, game, EM_TRUE, &WebGame::OnWheel);
    self->shell_->SetHasTouch(EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }) != 0);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, &WebGame::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_TRUE, &WebGame::OnKey);
    self->focus_ = std::make_unique<platform::WebFocus>([game](bool hasFocus) {
        if (game->shell_) game->shell_->SetFocus(hasFocus);
    });
    if (!platform::WebFocus::PageVisible()) self->shell_->SetFocus(false);
    self->reducedMotion_ = platform::WebMotion::PrefersReducedMotion();
    self->shell_->App().SetSystemReducedMotion(self->reducedMotion_);
    self->lastTime_ = emscripten_get_now();
    return self;
}

WebGame::~WebGame() {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    focus_.reset();
    // The game (and the store it writes through) goes while its context is still current.
    shell_.reset();
    target_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebGame::UpdateSize() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    if (cssWidth < 1.0 || cssHeight < 1.0) return;  // hidden or not laid out yet
    pixelRatio_ = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, maxPixelRatio_);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio_)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio_)));
    const engine::Vec2 size(static_cast<float>(width), static_cast<float>(height));
    if (size == shell_->Framebuffer()) return;
    emscripten_set_canvas_element_size(canvas_.c_str(), width, height);
    shell_->Resize(size, kCssPixelsPerInch * static_cast<float>(pixelRatio_));
}

engine::Vec2 WebGame::ToPixels(double cssX, double cssY) const {
    return {static_cast<float>(cssX * pixelRatio_), static_cast<float>(cssY * pixelRatio_)};
}

engine::Vec2 WebGame::ToCss(engine::Vec2 pixel) const {
    return pixel / static_cast<float>(pixelRatio_);
}

std::string WebGame::TestCubes() {
    nlohmann::json cubes = nlohmann::json::array();
    GameApplication& app = shell_->App();
    if (!app.InGameScene()) return cubes.dump();
    engine::Scene& scene = app.GameScene();
    auto* controller = scene.FindComponent<GameController>(false);
    auto* camera = scene.FindComponent<engine::Camera>(false);
    if (controller == nullptr || camera == nullptr) return cubes.dump();
    const engine::Vec2 screen = shell_->Framebuffer();
    engine::InputRouter& input = shell_->Engine().Input();
    for (CubeObject* cube : controller->allCubes) {
        if (cube->Killed()) continue;
        // The centre through the camera the renderer draws with, as the player's tap would aim.
        const engine::Vec3 p = camera->WorldToScreenPoint(cube->GetNode().WorldPosition());
        if (p.x < 0.0f || p.y < 0.0f || p.x > screen.x || p.y > screen.y) continue;
        const engine::Vec2 pixel{p.x, p.y};
        const engine::Vec2 css = ToCss(pixel);
        const bool free = !cube->locked && !cube->tutorLocked && controller->ProcessPath(*cube).empty();
        const bool visible = input.Raycast(pixel).node.Get() == &cube->GetNode();
        cubes.push_back({{"x", css.x}, {"y", css.y}, {"free", free}, {"visible", visible}});
    }
    return cubes.dump();
}

std::string WebGame::TestControls() {
    nlohmann::json controls = nlohmann::json::array();
    engine::InputRouter& input = shell_->Engine().Input();
    const engine::Vec2 screen = input.ScreenSize();
    for (engine::Scene* scene : input.Scenes()) {
        for (engine::Button* button : scene->FindComponents<engine::Button>(false)) {
            if (!button->IsInteractable()) continue;
            engine::Node& node = button->GetNode();
            auto* rect = node.GetComponent<engine::RectTransform>();
            auto* canvas = engine::Canvas::Of(node);
            if (rect == nullptr || canvas == nullptr) continue;
            const engine::Rect world = rect->WorldRect();
            // Covered (under a popup's shade, behind another control): a tap would not reach it.
            engine::Node* hit = input.Raycast(canvas->CanvasToScreen(world.Center(), screen)).node.Get();
            if (hit == nullptr || (hit != &node && !hit->IsDescendantOf(&node))) continue;
            // Canvas units grow upward, so the rect's top-left is its min x and max y.
            const engine::Vec2 a = ToCss(canvas->CanvasToScreen(world.min, screen));
            const engine::Vec2 b = ToCss(canvas->CanvasToScreen(world.max, screen));
            const engine::Vec2 topLeft = glm::min(a, b);
            const engine::Vec2 size = glm::abs(b - a);
            controls.push_back({{"path", node.Path()},
                                {"x", topLeft.x},
                                {"y", topLeft.y},
                                {"width", size.x},
                                {"height", size.y}});
        }
    }
    return controls.dump();
}

float WebGame::TestZoom() {
    GameApplication& app = shell_->App();
    if (!app.InGameScene()) return 0.0f;
    auto* zoom = app.GameScene().FindComponent<ViewZoom>(false);
    return zoom != nullptr ? zoom->Zoom() : 0.0f;
}

int WebGame::TestLevel() {
    GameApplication& app = shell_->App();
    if (!app.InGameScene()) return 0;
    auto* bar = app.GameScene().FindComponent<TopBar>(false);
    if (bar == nullptr || bar->LevelText == nullptr) return 0;
    // The title ends with the number.
    const std::string& text = bar->LevelText->text;
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') --start;
    return start < text.size() ? std::stoi(text.substr(start)) : 0;
}

std::string WebGame::TestClock() {
    GameApplication& app = shell_->App();
    if (!app.InGameScene()) return "";
    auto* bar = app.GameScene().FindComponent<TopBar>(false);
    if (bar == nullptr || !bar->HasClock() || bar->TimerText == nullptr) return "";
    return bar->TimerText->text;
}

std::string WebGame::TestPopup() {
    auto* popups = shell_->App().CurrentScene().FindComponent<PopupsManager>(false);
    if (popups == nullptr || popups->OpenWindows().empty()) return "";
    const Popup& top = *popups->OpenWindows().back();
    std::string name = engine::DemangledName(typeid(top));
    if (const std::size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

void WebGame::Frame() {
    UpdateSize();
    // The system's wish for less motion can change while the page is open.
    if (const bool reduced = platform::WebMotion::PrefersReducedMotion(); reduced != reducedMotion_) {
        reducedMotion_ = reduced;
        shell_->App().SetSystemReducedMotion(reduced);
    }
    const double now = emscripten_get_now();
    // The page's clock is in milliseconds.
    const float seconds = GameShell::FrameSeconds(lastTime_ / 1000.0, now / 1000.0);
    lastTime_ = now;
    const engine::Vec2 size = shell_->Framebuffer();
    target_->Resize(static_cast<int>(size.x), static_cast<int>(size.y));
    target_->Bind();
    ++frames_;
    // A still picture is not drawn again: the canvas keeps showing it, and the browser composites
    // nothing new.
    if (!shell_->Frame(seconds)) return;
    ++drawn_;
    target_->ResolveTo(0);
    // The page must not show through where the frame left alpha below one.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

int WebGame::OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* self = static_cast<WebGame*>(data);
    // Touches are handled as touches; the mouse events a browser makes up after them are not
    // seen, since the touch handlers take the default away.
    if (self->touching_) return EM_FALSE;
    const engine::Vec2 pixel = self->ToPixels(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (event->button != 0) return EM_FALSE;
        self->mouseDown_ = true;
        self->shell_->PointerDown(0, pixel);
        return EM_TRUE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (event->button != 0 || !self->mouseDown_) return EM_FALSE;
        self->mouseDown_ = false;
        self->shell_->PointerUp(0, pixel);
        return EM_TRUE;
    }
    self->shell_->PointerMove(0, pixel);
    return EM_TRUE;
}

int WebGame::OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* self = static_cast<WebGame*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        // Every finger is a pointer of its own (the mouse is pointer 0): two of them pinch.
        const int id = static_cast<int>(touch.identifier & 0x3fffffff) + 1;
        const engine::Vec2 pixel = self->ToPixels(touch.targetX, touch.targetY);
        const auto known = self->touches_.find(id);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (known != self->touches_.end()) continue;
            self->touches_[id] = pixel;
            self->shell_->PointerDown(id, pixel);
            continue;
        }
        if (known == self->touches_.end()) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            known->second = pixel;
            self->shell_->PointerMove(id, pixel);
        } else {
            // A cancelled touch (the system took it) ends where it was last seen.
            const engine::Vec2 last = type == EMSCRIPTEN_EVENT_TOUCHEND ? pixel : known->second;
            self->touches_.erase(known);
            self->shell_->PointerUp(id, last);
        }
    }
    self->touching_ = !self->touches_.empty();
    // Taken: no scrolling, no page zoom, no mouse events made up from the touch.
    return EM_TRUE;
}

int WebGame::OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* data) {
    auto* self = static_cast<WebGame*>(data);
    // A wheel notch is about 100 px of scroll; a trackpad's pinch comes as small steps with ctrl held.
    double perNotch = 1.0;
    if (event->deltaMode == DOM_DELTA_PIXEL) perNotch = event->mouse.ctrlKey ? 10.0 : 100.0;
    if (event->deltaMode == DOM_DELTA_LINE) perNotch = 3.0;
    const auto notches = static_cast<float>(std::clamp(-event->deltaY / perNotch, -5.0, 5.0));
    self->shell_->Scroll(self->ToPixels(event->mouse.targetX, event->mouse.targetY), notches);
    // Taken: the page neither scrolls nor zooms under the game.
    return EM_TRUE;
}

int WebGame::OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto* self = static_cast<WebGame*>(data);
    const engine::Key key = GameKey(event->key);
    // With Ctrl, Alt or Meta the key is the browser's (a shortcut), and so is every other key.
    if (key == engine::Key::None || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        self->shell_->KeyUp(key);
        return EM_TRUE;
    }
    // As on the desktop, only the focus's walk repeats while held.
    if (event->repeat && key != engine::Key::Tab) return EM_TRUE;
    self->shell_->KeyDown(key, event->shiftKey);
    return EM_TRUE;
}

}  // namespace unstack
