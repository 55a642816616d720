#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/input/Key.h"
#include "engine/math/Math.h"

namespace unstack::engine {

class Button;
class InputRouter;

// Keyboard play, on top of the pointer's routing so that a key can do only what a tap could do
// at that moment: a button is pressed from the keyboard only while a tap at its centre would
// reach it (so a popup's backdrop, a lesson's overlay or an ad on screen stops the key as it
// stops the finger), and the arrows turn the shape through a steady drag from the screen's
// centre, which reaches only what a finger dragging there would.
//
// - The arrows, while held, drag at `turnSpeed` pixels a second (two at once go diagonally).
// - Tab and Shift+Tab move the focus through the reachable buttons in reading order (top row
//   first, left to right), wrapping; Enter and Space press the focused one.
// - Any other key presses the reachable button whose shortcut it is.
// The focus is dropped when its button cannot be reached any more and when a real pointer goes
// down (the player has gone back to touch).
class KeyRouter {
public:
    explicit KeyRouter(InputRouter& input) : input_(input) {}

    void KeyDown(Key key, bool shift = false);
    void KeyUp(Key key);
    // Lets go of every held key (the window lost the keyboard).
    void ReleaseAll();
    bool Held(Key key) const { return held_.contains(key); }
    bool AnyHeld() const { return !held_.empty(); }
    // Counts the presses and releases reported.
    std::uint64_t Events() const { return events_; }

    // Once a frame, before the scenes update: the turn of the held arrows over `seconds` of real
    // time, and the focus checked.
    void Update(float seconds);

    Button* Focused() const { return focus_.Get(); }
    // The buttons Tab moves through now, in its order.
    std::vector<Button*> Reachable() const;
    // Whether a tap at the button's centre would press it now.
    bool CanReach(const Button& button) const;

    // Pixels a second: at 60 frames a second the shape turns about 120 degrees a second.
    float turnSpeed = 700.0f;

private:
    void MoveFocus(bool backward);
    void SetFocus(Button* button);
    bool Press(Button& button);
    Vec2 TurnDirection() const;

    InputRouter& input_;
    std::set<Key> held_;
    Handle<Button> focus_;
    unsigned pointerPresses_ = 0;
    std::uint64_t events_ = 0;
};

}  // namespace unstack::engine
