#pragma once

namespace unstack::platform {

// The page's prefers-reduced-motion media query: whether the system asks for less motion. The
// query is made once and read again on every call, so a change in the system's settings shows
// at the next read.
class WebMotion {
public:
    static bool PrefersReducedMotion();
};

}  // namespace unstack::platform
