#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventHandlers.h"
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

    void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }

    // Its own flag, its node's activity and every CanvasGroup above it.
    bool IsInteractable() const;

    // What a click does; returns whether the callbacks ran.
    bool Press();

    // Held down by a pointer that went down on it while it was interactable.
    bool Pressed() const { return pressed_ && IsInteractable(); }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace unstack::engine
