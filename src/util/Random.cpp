/*
 * Draws repeatable random numbers from four shared words of state. Seed fills those words from one
 * number and NextBits steps them. Both Range overloads map its 64 bits to an interval, so the same
 * seed and the same order of calls repeat a run.
 */
#include "util/Random.h"

#include <cmath>

namespace lumo {

uint64_t Random::seed_ = 1;
uint64_t Random::state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                              0x2545F4914F6CDD1Dull};

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix moves x on at each call, so the four words differ and cannot all be zero, a state
    // xoshiro never leaves.
    for (auto& s : state_) s = SplitMix(x);
}

// xoshiro256**: small, fast and the same on every platform (std distributions are not).
uint64_t Random::NextBits() {
    uint64_t* s = state_;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can overflow an int.
    uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps the draw uniform.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // With a span of 6 the remainder is 3, so limit drops the top four values and stays a multiple
    // of 6.
    uint64_t r;
    do r = NextBits();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || max <= min) return min;
    double u = double(NextBits() >> 11) / double((1ull << 53) - 1);  // [0, 1] inclusive
    return float(min + (double(max) - min) * u);
}

}  // namespace lumo
