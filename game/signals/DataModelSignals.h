#pragma once

namespace unstack {

// Model notifications: the receiver reads the new state from the model itself.

struct GameSettingsChanged {};
struct HintsUpdatedSignal {};
struct UndosUpdatedSignal {};

}  // namespace unstack
