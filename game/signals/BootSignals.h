/*
 * Tells subscribers whether the application gained focus (true) or lost it.
 */
#pragma once

namespace unstack {

struct ApplicationFocusSignal {
    explicit ApplicationFocusSignal(bool focused) : hasFocus(focused) {}
    const bool hasFocus;
};

}  // namespace unstack
