#pragma once

namespace unstack {

// Each is bound to the Execute of the command of the same name.

struct BuyHintsSignal {};
struct BuyUndosSignal {};
struct AddHintByAdsSignal {};
struct AddUndoByAdsSignal {};
struct AddCoinsByAdsSignal {};

}  // namespace unstack
