#pragma once

namespace unstack::platform {

// Loads and starts the system's GL driver on a display of its own (Mesa's surfaceless one, else
// the default), so that a window made next on another thread finds the driver's libraries loaded
// and its code generator started instead of paying for them itself. A software GL spends tens of
// milliseconds there. Safe to call from any thread; the display stays open. False when there is
// no EGL display to open (the window will then report why).
bool PreloadGlDriver();

}  // namespace unstack::platform
