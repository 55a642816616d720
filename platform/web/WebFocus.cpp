/*
 * Forwards the page's visibility events to one callback, by way of OnVisibility and Notify. The
 * constructor registers this object's address with the browser and the destructor clears it, so no
 * event reaches a destroyed object.
 */
#include "platform/web/WebFocus.h"

#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace unstack::platform {

namespace {

EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebFocus*>(self)->Notify(event->hidden == 0);
    return EM_FALSE;
}

}  // namespace

WebFocus::WebFocus(std::function<void(bool)> changed) : changed_(std::move(changed)) {
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &OnVisibility);
}

WebFocus::~WebFocus() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

void WebFocus::Notify(bool visible) {
    engine::Log::Info(visible ? "Page shown: the game has focus" : "Page hidden: the game loses focus");
    if (changed_) changed_(visible);
}

bool WebFocus::PageVisible() {
    EmscriptenVisibilityChangeEvent state{};
    // When the browser cannot tell, the page counts as visible.
    return emscripten_get_visibility_status(&state) != EMSCRIPTEN_RESULT_SUCCESS || state.hidden == 0;
}

}  // namespace unstack::platform
