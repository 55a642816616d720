#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace unstack {

// Deterministic subtractive generator (Knuth). Levels depend on its exact sequence: the pool
// draw, the arrow layout and the theme choice must come out the same on every device and build,
// so every step is done with 32-bit two's-complement wrap-around, computed in unsigned types.
//
// All of it is inline: the arrow search makes 500 generators and half a million draws per level,
// and a generator whose address never leaves the caller keeps its cursors in registers.
class SeededRandom {
public:
    static constexpr std::int32_t kModulus = 2147483647;  // 2^31 - 1
    static constexpr std::int32_t kSeedConstant = 161803398;

    explicit SeededRandom(std::int32_t seed) {
        // |INT_MIN| does not fit in 32 bits; the generator uses the largest value instead.
        const std::int32_t magnitude =
            seed == std::numeric_limits<std::int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);
        std::int32_t mj = WrapSub(kSeedConstant, magnitude);
        table_[55] = mj;
        std::int32_t mk = 1;
        // ii runs through (21 * i) mod 55 and k through 1 + (i + 30) mod 55, kept by steps rather
        // than divisions: 500 generators are made for every level.
        std::size_t ii = 0;
        for (std::size_t i = 1; i < 55; ++i) {
            ii += 21;
            if (ii >= 55) ii -= 55;
            table_[ii] = mk;
            mk = WrapSub(mj, mk);
            if (mk < 0) mk = WrapAdd(mk, kModulus);
            mj = table_[ii];
        }
        for (int pass = 0; pass < 4; ++pass) {
            std::size_t k = 32;  // 1 + (1 + 30) mod 55
            for (std::size_t i = 1; i < 56; ++i) {
                // With large seeds this subtraction can wrap; the wrapped value is the one kept.
                std::int32_t t = WrapSub(table_[i], table_[k]);
                t = WrapAdd(t, static_cast<std::int32_t>(static_cast<std::uint32_t>(kModulus) &
                                                         (0u - (static_cast<std::uint32_t>(t) >> 31))));
                table_[i] = t;
                if (++k == 56) k = 1;
            }
        }
    }

    // One raw draw, 0 <= r <= 2147483646. Every other draw is built on exactly one of these.
    std::int32_t NextRaw() {
        if (++a_ >= 56) a_ = 1;
        if (++b_ >= 56) b_ = 1;
        std::int32_t r = WrapSub(table_[static_cast<std::size_t>(a_)], table_[static_cast<std::size_t>(b_)]);
        if (r == kModulus) r = kModulus - 1;
        // A negative result gets the modulus added, without a branch: the sign is a coin toss.
        const std::uint32_t negative = static_cast<std::uint32_t>(r) >> 31;
        r = WrapAdd(r, static_cast<std::int32_t>(static_cast<std::uint32_t>(kModulus) & (0u - negative)));
        table_[static_cast<std::size_t>(a_)] = r;
        return r;
    }

    // The raw draw scaled into [0, 1).
    double Sample() { return NextRaw() * (1.0 / 2147483647.0); }

    // minValue <= r < maxValue, or minValue when both are equal; always one raw draw.
    // minValue > maxValue is a caller's bug: it asserts in debug builds and returns minValue
    // (the draw still taken) otherwise, so a release build never leaves the range it was given.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue) {
        assert(minValue <= maxValue && "SeededRandom::Next: minValue exceeds maxValue");
        const double sample = Sample();
        if (minValue >= maxValue) return minValue;
        // The span can exceed 2^31 - 1, so it lives in 64 bits; sample < 1 keeps the result below
        // maxValue, hence inside 32 bits.
        const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
        const auto offset = static_cast<std::int64_t>(sample * static_cast<double>(span));
        return static_cast<std::int32_t>(minValue + offset);
    }

    // The table of a generator that has not drawn yet (its cursors are then 0 and 21), for running
    // many generators side by side.
    const std::array<std::int32_t, 56>& Table() const { return table_; }

private:
    // Signed overflow is undefined in C++, so the wrap-around goes through uint32; the conversion
    // back is modular since C++20.
    static constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    static constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }

    std::array<std::int32_t, 56> table_{};  // table_[0] is never used
    std::int32_t a_ = 0;
    std::int32_t b_ = 21;
};

}  // namespace unstack
