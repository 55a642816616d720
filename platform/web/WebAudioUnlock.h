#pragma once

namespace unstack::platform {

// Browsers keep a page's sound suspended until the player touches it. Install listens for the
// first touch, click or key on the page and resumes every OpenAL context's audio output then,
// inside the gesture (phones accept the resume only there, and some only on the touch's end).
class WebAudioUnlock {
public:
    static void Install();
};

}  // namespace unstack::platform
