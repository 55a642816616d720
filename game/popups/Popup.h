#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace unstack {

// The base of every modal window. A popup is a component on its own view; the popup manager
// activates the view, then calls Show, and calls Hide while closing it.
//
// A popup resolves its services and checks the parts its view builder assigned once, in its
// Inject, through a PopupWiring; past that point every required part is there, and only the
// optional ones (a device, a chest not set up yet) are checked where they are used.
class Popup : public engine::Component {
public:
    using CloseAction = std::function<void()>;

    // False once a release build has found the popup's wiring incomplete: the wiring then
    // disabled it, and the popup manager never opens it.
    bool Wired() const { return Enabled(); }

    // Runs once, the next time the popup is hidden.
    CloseAction OnCloseAction;

    // The entrance: the view grows from nothing. Runs on real time, since the game is paused
    // while a popup is open. Overrides call it first.
    virtual void Show();
    // Replaces any close action stored before.
    void AddOnCloseAction(CloseAction action);
    // Runs the stored close action, if any, and forgets it. Overrides call it.
    virtual void Hide();

protected:
    // Hands this popup to the current popup manager to be closed.
    void CloseSelf();

private:
    // Ends by itself when the view is destroyed.
    engine::TweenHandle showTween_;
};

}  // namespace unstack
