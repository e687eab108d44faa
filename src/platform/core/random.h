#pragma once

// Seeded random numbers that come out the same on every platform: our own PCG32 generator and our own
// mapping to ranges (std:: distributions differ between standard libraries), and no sin/cos in the
// sampling (libm results may differ in the last bit between native and web builds).

#include <cstdint>

#include "platform/core/vec.h"

namespace sb {

/// The PCG32 generator (XSH RR output on a 64-bit LCG), as published by its author.
struct Pcg32 {
    uint64_t state = 0x853c49e6748fea9bULL;
    uint64_t inc = 0xda3e39cb94b95bdbULL;

    /// The reference seeding: initState picks the start, initSeq the stream.
    void Seed(uint64_t initState, uint64_t initSeq);
    uint32_t Next();
};

class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed);

    /// Uniform 32 random bits.
    uint32_t NextUInt() { return gen_.Next(); }
    /// Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in the closed range between a and b, in either order.
    float Range(float a, float b);
    /// Uniform in [0, 1], both ends included.
    float Value();
    /// Uniform inside (or on) the unit ball.
    Vec3 InsideUnitSphere();
    /// Uniform inside (or on) the unit disc.
    Vec2 InsideUnitCircle();
    /// Uniform direction of length 1.
    Vec3 OnUnitSphere();

private:
    float Signed() { return Value() * 2.0f - 1.0f; }
    Pcg32 gen_;
};

/// The process-wide source, seeded with 1 at start; reseed it for a repeatable run.
Random& GlobalRandom();

}  // namespace sb
