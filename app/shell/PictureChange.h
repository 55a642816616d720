#pragma once

#include "render/FrameLists.h"

namespace unstack {

// Tells whether a frame's render lists would draw a picture other than the one last drawn: the
// part of "needs a frame" that covers everything that moves by itself (tweens, flights, shakes,
// particles, popups scaling, a label's new text, the loading bar). It keeps a copy of the lists
// it was last told were drawn. The backdrop's slow drift is not in the lists: it plays only while
// something else draws.
class PictureChange {
public:
    // True until Drawn has been called once, and whenever `lists` differ from the kept copy.
    bool Differs(const render::FrameLists& lists) const;
    void Drawn(const render::FrameLists& lists);
    // Forgets the picture, so that the next frame is drawn whatever it holds (a window uncovered).
    void Forget() { kept_ = false; }

private:
    render::FrameLists last_;
    bool kept_ = false;
};

}  // namespace unstack
