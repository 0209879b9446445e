#pragma once
#include <cstdint>

namespace lumo {

// The one seeded random source of the game. Integer draws are uniform over [min, max),
// float draws over [min, max]. A seed makes a headless run reproducible.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t seed() { return seed_; }
    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    // Uniform float in [min, max]; min when max <= min or either is not finite.
    static float Range(float min, float max);
    static float value() { return Range(0.f, 1.f); }
    static uint64_t NextBits();

private:
    static uint64_t seed_;
    static uint64_t state_[4];
};

}  // namespace lumo
