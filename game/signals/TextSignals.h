#pragma once

namespace unstack {

// The player's language changed (the pause popup's switch): every shown text is read again from
// the text table, so the whole screen changes at once.
struct LanguageChangedSignal {};

}  // namespace unstack
