/*
 * Initialises an EGL display on Mesa's surfaceless platform, when the extension's entry point can
 * be found, and leaves it initialised; no context is made and no thread's current context changes.
 */
#include "platform/gl/GlDriverPreload.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace unstack::platform {

bool PreloadGlDriver() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr) {
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) return true;
    }
    return false;
}

}  // namespace unstack::platform
