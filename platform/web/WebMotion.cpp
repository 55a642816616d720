/*
 * Reads the match state from a query object cached on Module, which the browser keeps current, and
 * answers false where there is no window or no matchMedia.
 */
#include "platform/web/WebMotion.h"

#include <emscripten.h>

namespace unstack::platform {

namespace {

// clang-format off
EM_JS(int, unstack_prefers_reduced_motion, (), {
    if (typeof window === "undefined" || typeof window.matchMedia !== "function") return 0;
    if (!Module.reducedMotionQuery) Module.reducedMotionQuery = window.matchMedia("(prefers-reduced-motion: reduce)");
    return Module.reducedMotionQuery.matches ? 1 : 0;
});
// clang-format on

}  // namespace

bool WebMotion::PrefersReducedMotion() {
    return unstack_prefers_reduced_motion() != 0;
}

}  // namespace unstack::platform
