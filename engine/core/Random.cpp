#include "engine/core/Random.h"

#include <algorithm>

namespace unstack::engine {
namespace {
constexpr double kMaxUInt32 = 4294967295.0;
}  // namespace

Random::Random() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) | std::uint64_t{device()};
    Seed(seed);
}

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    // Both halves of the seed go in, so seeds differing only in their high bits differ.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed & 0xffffffffu),
                           static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

std::uint32_t Random::NextUInt32() {
    return static_cast<std::uint32_t>(engine_());
}

float Random::Value() {
    // Dividing by 2^32 - 1 (not 2^32) makes 0 and 1 both reachable. Double arithmetic and one
    // rounding to float are exact IEEE operations, hence the same everywhere.
    const double unit = static_cast<double>(NextUInt32()) / kMaxUInt32;
    return static_cast<float>(unit);
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(NextUInt32()) / kMaxUInt32;
    const double lo = min;
    const double hi = max;
    const auto value = static_cast<float>(lo + (hi - lo) * unit);
    // Rounding to float may step just past an end; keep the result inside the closed range.
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the top sliver of outputs that would make small results likelier than large ones.
    const std::uint64_t outputs = std::uint64_t{1} << 32;
    const std::uint64_t limit = outputs - outputs % span;
    std::uint64_t draw = NextUInt32();
    while (draw >= limit) draw = NextUInt32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

}  // namespace unstack::engine
