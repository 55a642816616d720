#pragma once

#include "engine/time/WallClock.h"

namespace unstack::platform {

// The machine's clock in its own time zone (TZ and the system's zone settings).
class SystemWallClock final : public engine::IWallClock {
public:
    engine::LocalTime Now() const override;
};

}  // namespace unstack::platform
