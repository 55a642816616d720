#pragma once

namespace unstack {

// Each is bound to the Execute of the command of the same name.

struct BuyReviveSignal {};
struct BuyReviveAdsSignal {};
struct BuyTimeSignal {};

}  // namespace unstack
