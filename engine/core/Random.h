#pragma once

#include <cstdint>
#include <random>

namespace unstack::engine {

// The engine's uniform random source, for draws that need no fixed sequence (chest sizes,
// prizes, notification texts, jitter). The level generator has its own deterministic generator.
//
// Given a seed, every draw is the same on every platform and standard library: the
// Mersenne twister and seed_seq are specified exactly, and the mapping from raw 32-bit outputs
// to ranges is done here rather than by the library's distributions, which differ between
// implementations.
class Random {
public:
    // Seeded from std::random_device.
    Random();
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);

    // A uniform float in [min, max], both ends included. With min > max the ends swap roles,
    // so the result still lies between them.
    float Range(float min, float max);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform float in [0, 1], both ends included.
    float Value();

    // One raw 32-bit output of the generator.
    std::uint32_t NextUInt32();

private:
    std::mt19937 engine_;
};

}  // namespace unstack::engine
