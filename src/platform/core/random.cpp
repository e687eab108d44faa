#include "platform/core/random.h"

#include <cmath>

namespace sb {

void Pcg32::Seed(uint64_t initState, uint64_t initSeq) {
    state = 0;
    inc = (initSeq << 1u) | 1u;
    Next();
    state += initState;
    Next();
}

uint32_t Pcg32::Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

// One fixed stream for the whole game; only the start point depends on the seed.
void Random::Seed(uint32_t seed) { gen_.Seed(seed, 0x5eedb1adeULL); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
    // Reject the low values that would make some results one draw more likely than others.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = gen_.Next();
    while (r < threshold) r = gen_.Next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + (r % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
    return static_cast<float>(gen_.Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) {
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    const float v = lo + (hi - lo) * Value();
    return v < lo ? lo : (v > hi ? hi : v);  // rounding must not step outside the range
}

Vec3 Random::InsideUnitSphere() {
    // Rejection from the cube: about half the draws are kept, and it needs only + and *.
    for (;;) {
        const Vec3 p{Signed(), Signed(), Signed()};
        if (SqrLength(p) <= 1.0f) return p;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        const Vec2 p{Signed(), Signed()};
        if (SqrLength(p) <= 1.0f) return p;
    }
}

Vec3 Random::OnUnitSphere() {
    for (;;) {
        const Vec3 p{Signed(), Signed(), Signed()};
        const float sqr = SqrLength(p);
        // Points near the centre would amplify rounding when scaled up: draw again.
        if (sqr <= 1.0f && sqr > 1e-4f) return p / std::sqrt(sqr);
    }
}

Random& GlobalRandom() {
    static Random random;
    return random;
}

}  // namespace sb
