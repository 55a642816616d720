#pragma once

#include <chrono>
#include <cmath>

#include "engine/time/WallClock.h"

namespace unstack::engine {

// A calendar clock moved by hand, for runs that must replay: it goes on by the seconds it is told
// and jumps where a player or a time sync would set a device's clock, back or forward.
class ManualWallClock final : public IWallClock {
public:
    explicit ManualWallClock(LocalTime start) : start_(start) {}

    LocalTime Now() const override {
        return start_ + std::chrono::seconds(static_cast<long long>(std::floor(elapsed_))) + offset_;
    }
    // Time going by; a negative or non-finite amount is none.
    void Advance(double seconds) {
        if (seconds > 0.0 && std::isfinite(seconds)) elapsed_ += seconds;
    }
    void Jump(std::chrono::seconds by) { offset_ += by; }
    // How far the jumps have set it from the time that went by: what a time sync would put right.
    std::chrono::seconds Offset() const { return offset_; }

private:
    LocalTime start_;
    double elapsed_ = 0.0;  // seconds gone by since `start_`
    std::chrono::seconds offset_{0};
};

}  // namespace unstack::engine
