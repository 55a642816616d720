#include "platform/web/WebAudioUnlock.h"

#include <emscripten.h>

namespace {

// AL is Emscripten's OpenAL state, in the scope of the module's own code.
// clang-format off
EM_JS(void, unstack_install_audio_unlock, (), {
    const events = [ "touchend", "pointerup", "mouseup", "keydown" ];
    const unlock = function() {
        let pending = false;
        if (typeof AL !== "undefined" && AL.contexts) {
            for (const id in AL.contexts) {
                const context = AL.contexts[id];
                if (context && context.audioCtx && context.audioCtx.state !== "running") {
                    context.audioCtx.resume();
                    pending = true;
                }
            }
        }
        // Keeps listening until a context exists and has been resumed at least once.
        if (!pending && typeof AL !== "undefined" && AL.contexts && Object.keys(AL.contexts).length > 0) {
            events.forEach(function(name) { document.removeEventListener(name, unlock, true); });
        }
    };
    events.forEach(function(name) { document.addEventListener(name, unlock, true); });
});
// clang-format on

}  // namespace

namespace unstack::platform {

void WebAudioUnlock::Install() {
    unstack_install_audio_unlock();
}

}  // namespace unstack::platform
