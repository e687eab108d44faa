/*
 * Checks the random source from raw generator words up to ranges, points on and in a sphere or
 * circle, and the shared global object. Seeds are fixed, so a failure repeats exactly. Range and
 * distribution tests draw many values and compare them with bounds or averages, while the sequence
 * tests compare exact values and so depend on the order of draws.
 */
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace sb {
namespace {

TEST(Random, Pcg32MatchesTheReferenceOutput) {
    // The generator's published demo output for state 42, stream 54.
    Pcg32 gen;
    gen.Seed(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t e : expected) EXPECT_EQ(gen.Next(), e);
}

TEST(Random, FixedSeedGivesAFixedSequence) {
    // Recorded once; a change here changes every seeded run and recorded replay of the game.
    Random random(1234);
    std::vector<int> ints;
    // These eight draws, the Value and the float Range below all come from one stream, so adding,
    // removing or reordering a draw shifts the expected values after it.
    for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{37, 61, 83, 69, 48, 78, 22, 73}));
    EXPECT_EQ(random.Value(), 0.920318663f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), -0.772656441f);

    // Seed restarts the same sequence; another seed gives another one.
    random.Seed(1234);
    EXPECT_EQ(random.Range(0, 100), ints[0]);
    Random other(1235);
    std::vector<int> otherInts;
    for (int i = 0; i < 8; ++i) otherInts.push_back(other.Range(0, 100));
    EXPECT_NE(otherInts, ints);
}

TEST(Random, IntRangeStaysInBoundsAndIsUniform) {
    Random random(99);
    int counts[10] = {};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const int v = random.Range(-3, 7);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 7);
        // Maps -3..6 onto slots 0..9. The bounds checks above are ASSERTs because a value outside
        // them would index past the array.
        ++counts[v + 3];
    }
    // Each slot expects 10000 hits, give or take 1000. Chance alone spreads a slot by about 95, so
    // a uniform source passes comfortably.
    for (int c : counts) EXPECT_NEAR(c, draws / 10, draws / 100);

    // Spans that do not fit in an int, and empty or inverted ranges.
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.Range(4, 5), 4);
}

TEST(Random, FloatRangesAreClosedAndAcceptEitherOrder) {
    Random random(5);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
        const float r = random.Range(2.5f, -1.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        // The two bounds are neighbouring floats, so rounding inside Range has no room to
        // overshoot.
        const float tiny = random.Range(1.0f, 1.0000001f);
        ASSERT_GE(tiny, 1.0f);
        ASSERT_LE(tiny, 1.0000001f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, SpherePointsAndCirclePoints) {
    Random random(11);
    Vec3 sum{};
    for (int i = 0; i < 20000; ++i) {
        const Vec3 in = random.InsideUnitSphere();
        ASSERT_LE(SqrLength(in), 1.0f);
        const Vec3 on = random.OnUnitSphere();
        ASSERT_NEAR(Length(on), 1.0f, 1e-5f);
        // Random unit vectors largely cancel out: the mean of 20000 has a length of about 0.007,
        // well under the 0.03 limit.
        sum += on;
        ASSERT_LE(SqrLength(random.InsideUnitCircle()), 1.0f);
    }
    // Directions spread evenly: their mean is near the centre.
    EXPECT_LT(Length(sum / 20000.0f), 0.03f);
}

TEST(Random, GlobalSourceIsOneObject) {
    EXPECT_EQ(&GlobalRandom(), &GlobalRandom());
    GlobalRandom().Seed(1234);
    Random local(1234);
    EXPECT_EQ(GlobalRandom().NextUInt(), local.NextUInt());
}

}  // namespace
}  // namespace sb
