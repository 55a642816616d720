/*
 * Turns key reports into focus moves, button clicks and a steady drag on the InputRouter. KeyDown
 * acts at once on Tab, Enter, Space and shortcuts but merely records arrows; Update, called each
 * frame, turns the recorded arrows into drag steps. Before a press or a focus move the button is
 * tested with the router's own raycast, so keys and taps agree on what is reachable. The focus is
 * a handle, so it becomes empty when its button is destroyed.
 */
#include "engine/input/KeyRouter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

#include "engine/input/InputRouter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace unstack::engine {

namespace {

bool IsArrow(Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// The button's centre in screen pixels, or none when it has no rect on a canvas.
std::optional<Vec2> Centre(const Button& button, Vec2 screen) {
    const Node& node = button.GetNode();
    const auto* rect = node.GetComponent<RectTransform>();
    const Canvas* canvas = Canvas::Of(node);
    if (rect == nullptr || canvas == nullptr) return std::nullopt;
    return canvas->CanvasToScreen(rect->WorldRect().Center(), screen);
}

}  // namespace

bool KeyRouter::CanReach(const Button& button) const {
    if (!button.IsInteractable()) return false;
    const auto centre = Centre(button, input_.ScreenSize());
    // The click receiver is searched upward from what is hit, so a label on the button still
    // counts as the button, while another node's receiver on top does not.
    return centre && input_.ClickReceiverAt(*centre) == &button.GetNode();
}

std::vector<Button*> KeyRouter::Reachable() const {
    struct Entry {
        std::tuple<int, float> order;
        Button* button;
    };
    // Rows a fortieth of the screen tall, so that buttons side by side share a row even when
    // their centres differ by a few pixels.
    const float row = std::max(1.0f, input_.ScreenSize().y / 40.0f);
    std::vector<Entry> entries;
    for (Scene* scene : input_.Scenes()) {
        for (Button* button : scene->FindComponents<Button>(false)) {
            if (!CanReach(*button)) continue;
            // Dereferencing is sound here because CanReach has already found a centre for this
            // button.
            const Vec2 centre = *Centre(*button, input_.ScreenSize());
            // On a screen 1920 tall a row is 48 pixels: centres at y 100 and 110 both fall in row
            // 2, so x decides between them.
            entries.push_back({{static_cast<int>(std::floor(centre.y / row)), centre.x}, button});
        }
    }
    // Stable, so buttons with the same row and x keep the order in which the scenes gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<Button*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.button);
    return out;
}

void KeyRouter::SetFocus(Button* button) {
    // The old button is told first, and not at all when the focus stays where it is, so its state
    // does not flicker.
    if (Button* old = focus_.Get(); old != nullptr && old != button) old->SetFocused(false);
    focus_ = Handle<Button>(button);
    if (button != nullptr) button->SetFocused(true);
}

void KeyRouter::MoveFocus(bool backward) {
    const std::vector<Button*> buttons = Reachable();
    if (buttons.empty()) {
        SetFocus(nullptr);
        return;
    }
    const auto n = static_cast<std::ptrdiff_t>(buttons.size());
    const auto at = std::find(buttons.begin(), buttons.end(), focus_.Get());
    std::ptrdiff_t next = 0;
    if (at == buttons.end()) {
        // With no focus, or a focus that is not reachable now, Tab starts at the first button and
        // Shift+Tab at the last.
        next = backward ? n - 1 : 0;
    } else {
        // Adding n - 1 steps back without going negative, which % would not wrap: with 3 buttons,
        // from 0 back is (0 + 2) % 3 = 2.
        next = ((at - buttons.begin()) + (backward ? n - 1 : 1)) % n;
    }
    SetFocus(buttons[static_cast<std::size_t>(next)]);
}

bool KeyRouter::Press(Button& button) {
    // The false result lets the shortcut search go on to another button with the same key.
    if (!CanReach(button)) return false;
    input_.Click(button.GetNode(), *Centre(button, input_.ScreenSize()));
    return true;
}

void KeyRouter::KeyDown(Key key, bool shift) {
    ++events_;
    if (IsArrow(key)) {
        // A set, so a key that repeats while held counts once.
        held_.insert(key);
        return;
    }
    if (key == Key::Tab) {
        MoveFocus(shift);
        return;
    }
    if (key == Key::Enter || key == Key::Space) {
        if (Button* focused = focus_.Get()) Press(*focused);
        return;
    }
    // Stops here so that an unmapped key cannot match a button whose shortcut is None.
    if (key == Key::None) return;
    // Topmost first: the last one drawn is the one a tap would meet.
    const std::vector<Scene*>& scenes = input_.Scenes();
    for (auto s = scenes.rbegin(); s != scenes.rend(); ++s) {
        const std::vector<Button*> buttons = (*s)->FindComponents<Button>(false);
        for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
            // Must return after a press: the click may have destroyed buttons still in the list,
            // and one key press should press one button.
            if ((*b)->shortcut == key && Press(**b)) return;
        }
    }
}

void KeyRouter::KeyUp(Key key) {
    ++events_;
    held_.erase(key);
}

void KeyRouter::ReleaseAll() {
    held_.clear();
    // Ends the drag right away instead of waiting for the next Update to find no key held.
    input_.EndSteadyDrag();
}

Vec2 KeyRouter::TurnDirection() const {
    Vec2 d(0.0f);
    // Opposite arrows held together cancel out, which Update treats like no arrow at all.
    if (Held(Key::Left)) d.x -= 1.0f;
    if (Held(Key::Right)) d.x += 1.0f;
    if (Held(Key::Up)) d.y -= 1.0f;  // screen pixels grow downward
    if (Held(Key::Down)) d.y += 1.0f;
    return d;
}

void KeyRouter::Update(float seconds) {
    if (input_.PointerPresses() != pointerPresses_) {
        // Any difference counts, so several presses between two frames drop the focus once.
        pointerPresses_ = input_.PointerPresses();
        SetFocus(nullptr);
    }
    if (Button* focused = focus_.Get(); focused == nullptr || !CanReach(*focused)) SetFocus(nullptr);

    const Vec2 direction = TurnDirection();
    if (direction == Vec2(0.0f)) {
        input_.EndSteadyDrag();
        return;
    }
    // Tried every frame while held, so a turn starts as soon as nothing covers the shape.
    if (!input_.SteadyDragging() && !input_.BeginSteadyDrag(input_.ScreenSize() * 0.5f)) return;
    // The direction is not zero here, so normalizing is defined, and a diagonal is no faster than
    // a straight turn. At 700 pixels a second and 1/60 s a step is about 11.7 pixels, or about 8.2
    // along each axis on a diagonal.
    if (seconds > 0.0f) input_.SteadyDragBy(glm::normalize(direction) * turnSpeed * seconds);
}

}  // namespace unstack::engine
