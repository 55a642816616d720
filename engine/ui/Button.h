#pragma once

#include <functional>
#include <vector>

#include "engine/input/EventHandlers.h"
#include "engine/scene/Component.h"

namespace unstack::engine {

// Runs its onClick callbacks, in order, when clicked while interactable. A button that is not
// interactable ignores clicks, but its graphic still catches the pointer, so what lies beneath
// does not get the tap either.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> callback) { onClick.push_back(std::move(callback)); }

    // Its own flag, its node's activity and every CanvasGroup above it.
    bool IsInteractable() const;

    // What a click does; returns whether the callbacks ran.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace unstack::engine
