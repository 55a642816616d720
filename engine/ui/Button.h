#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// Runs its onClick callbacks, in order, when clicked while interactable. A button that is not
// interactable ignores clicks, but its graphic still catches the pointer, so what lies beneath
// does not get the tap either. While a finger holds it down it reads as pressed, for the renderer.
class Button : public Component,
               public IPointerClickHandler,
               public IPointerDownHandler,
               public IPointerUpHandler {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // The key that presses it from the keyboard while a tap could reach it (None: only Tab and
    // Enter do). Escape marks a popup's way back.
    Key shortcut = Key::None;

    void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }

    // Its own flag, its node's activity and every CanvasGroup above it.
    bool IsInteractable() const;

    // What a click does; returns whether the callbacks ran.
    bool Press();

    // Held down by a pointer that went down on it while it was interactable.
    bool Pressed() const { return pressed_ && IsInteractable(); }
    // How far the button looks pushed in, for the renderer: it goes to 1 quickly while held and
    // springs back past 0 and settles when let go, on unscaled time (popups move while paused).
    float PressDepth() const { return depth_; }
    // Holds the keyboard's focus, for the renderer's focus ring; the KeyRouter sets it.
    bool Focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool pressed_ = false;
    bool focused_ = false;
    float depth_ = 0.0f;
    float speed_ = 0.0f;
};

}  // namespace unstack::engine
