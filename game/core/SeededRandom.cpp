#include "game/core/SeededRandom.h"

#include <cassert>
#include <limits>

namespace unstack {
namespace {

// Signed overflow is undefined in C++, so the generator's wrap-around goes through uint32.
// The conversion back is modular since C++20.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // |INT_MIN| does not fit in 32 bits; the generator uses the largest value instead.
    const std::int32_t magnitude =
        seed == std::numeric_limits<std::int32_t>::min() ? kModulus : (seed < 0 ? -seed : seed);

    std::int32_t mj = WrapSub(kSeedConstant, magnitude);
    table_[55] = mj;
    std::int32_t mk = 1;
    for (std::size_t i = 1; i < 55; ++i) {
        const std::size_t ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk = WrapAdd(mk, kModulus);
        mj = table_[ii];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 1; i < 56; ++i) {
            // With large seeds this subtraction can wrap; the wrapped value is the one kept.
            table_[i] = WrapSub(table_[i], table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] = WrapAdd(table_[i], kModulus);
        }
    }
    a_ = 0;
    b_ = 21;
}

std::int32_t SeededRandom::NextRaw() {
    if (++a_ >= 56) a_ = 1;
    if (++b_ >= 56) b_ = 1;
    std::int32_t r = WrapSub(table_[static_cast<std::size_t>(a_)], table_[static_cast<std::size_t>(b_)]);
    if (r == kModulus) {
        r = kModulus - 1;
    } else if (r < 0) {
        r = WrapAdd(r, kModulus);
    }
    table_[static_cast<std::size_t>(a_)] = r;
    return r;
}

double SeededRandom::Sample() {
    return NextRaw() * (1.0 / 2147483647.0);
}

std::int32_t SeededRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    assert(minValue <= maxValue && "SeededRandom::Next: minValue exceeds maxValue");
    const double sample = Sample();
    if (minValue >= maxValue) return minValue;
    // The span can exceed 2^31 - 1, so it lives in 64 bits; sample < 1 keeps the result below
    // maxValue, hence inside 32 bits.
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue;
    const auto offset = static_cast<std::int64_t>(sample * static_cast<double>(span));
    return static_cast<std::int32_t>(minValue + offset);
}

}  // namespace unstack
