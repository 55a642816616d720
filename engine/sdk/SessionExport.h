#pragma once

namespace unstack::engine {

// Hands the player's session, as recorded so far, to whoever asked for it as a replay script: a
// development build in the browser records every session and saves it as a download, so that a
// problem met on a phone can be played again at a desk. Platforms that record to a file from the
// start (the desktop's --record) bring none. Main thread only.
class ISessionExport {
public:
    virtual ~ISessionExport() = default;

    // False when there was nothing to hand over or the platform refused it.
    virtual bool Export() = 0;
};

}  // namespace unstack::engine
