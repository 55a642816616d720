#pragma once

#include <array>
#include <cstdint>

namespace unstack {

// Deterministic subtractive generator (Knuth). Levels depend on its exact sequence: the pool
// draw, the arrow layout and the theme choice must come out the same on every device and build,
// so every step is done with 32-bit two's-complement wrap-around, computed in unsigned types.
class SeededRandom {
public:
    static constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
    static constexpr std::int32_t kSeedConstant = 161803398;

    explicit SeededRandom(std::int32_t seed);

    // One raw draw, 0 <= r <= 2147483646. Every other draw is built on exactly one of these.
    std::int32_t NextRaw();

    // The raw draw scaled into [0, 1).
    double Sample();

    // minValue <= r < maxValue, or minValue when both are equal; always one raw draw.
    // minValue > maxValue is a caller's bug: it asserts in debug builds and returns minValue
    // (the draw still taken) otherwise, so a release build never leaves the range it was given.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

private:
    std::array<std::int32_t, 56> table_{};  // table_[0] is never used
    std::int32_t a_ = 0;
    std::int32_t b_ = 21;
};

}  // namespace unstack
