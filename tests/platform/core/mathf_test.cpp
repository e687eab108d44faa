/*
 * Checks the scalar helpers against tables of values worked out by hand: field of view, angles,
 * interpolation, repetition and tolerant comparison. The edge cases fix the rules: wrapped angles
 * lie in [0, 360) or (-180, 180], and a zero-length range or a zero or NaN aspect still gives a
 * finite number.
 */
#include "platform/core/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sb {
namespace {

TEST(Mathf, VerticalFovForPortraitScreens) {
    struct Case {
        float width, height, expected;
    };
    // For 1080x1920 the aspect is 0.5625: tan(30 degrees) / 0.5625 = 1.0264, whose arctangent is
    // 45.75 degrees, doubled 91.49.
    for (const Case& c : {Case{1080, 1920, 91.49f}, Case{1080, 2340, 102.72f}, Case{1000, 1400, 77.90f}}) {
        EXPECT_NEAR(VerticalFov(60.0f, c.width / c.height), c.expected, 0.01f) << c.width << "x" << c.height;
        // Converting back must return the horizontal angle that went in.
        EXPECT_NEAR(HorizontalFov(VerticalFov(60.0f, c.width / c.height), c.width / c.height), 60.0f, 1e-3f);
    }
    EXPECT_FLOAT_EQ(VerticalFov(60.0f, 1.0f), 60.0f);
    // A zero-sized window must not give NaN or infinity.
    EXPECT_FLOAT_EQ(VerticalFov(60.0f, 0.0f), 60.0f);
    EXPECT_FLOAT_EQ(VerticalFov(60.0f, std::numeric_limits<float>::quiet_NaN()), 60.0f);
}

TEST(Mathf, AngleWrapping) {
    struct Case {
        float in, wrap360, wrap180;
    };
    // Both ends of the half turn give 180, so WrapAngle180 never answers -180 here. For -1000,
    // adding three turns gives 80.
    const Case cases[] = {
        {0, 0, 0},
        {360, 0, 0},
        {-360, 0, 0},
        {720.5f, 0.5f, 0.5f},
        {-90, 270, -90},
        {180, 180, 180},
        {-180, 180, 180},
        {190, 190, -170},
        {-1e-6f, 0, 0},
        {-0.0f, 0, 0},
        {359.5f, 359.5f, -0.5f},
        {-1000, 80, 80},
    };
    for (const Case& c : cases) {
        const float w = WrapAngle360(c.in);
        EXPECT_NEAR(w, c.wrap360, 1e-4f) << c.in;
        EXPECT_GE(w, 0.0f) << c.in;
        // Adding 360 to -1e-6 rounds to exactly 360 in a float, so that input needs care to stay
        // below the limit.
        EXPECT_LT(w, 360.0f) << c.in;
        // Rejects -0, which the comparison with 0 above lets through.
        EXPECT_FALSE(std::signbit(w)) << c.in;
        EXPECT_NEAR(WrapAngle180(c.in), c.wrap180, 1e-4f) << c.in;
    }
}

TEST(Mathf, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    // From 90 to 271 is 181 forwards, so the shorter way is -179. An exact half turn comes out as
    // +180 in either direction.
    const Case cases[] = {{10, 30, 20},  {30, 10, -20},  {350, 10, 20},  {10, 350, -20},  {0, 180, 180},
                          {180, 0, 180}, {0, -180, 180}, {-720, 45, 45}, {90, 271, -179}, {0, 540, 180}};
    for (const Case& c : cases) EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;

    // The result carries on from the first angle and is not wrapped: 350 + 20 * 0.5 = 360.
    EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // The step of 50 exceeds the gap of 20, so it stops at 370, which is 10 one turn on.
    EXPECT_NEAR(MoveTowardsAngle(350, 10, 50), 370.0f, 1e-4f);
}

TEST(Mathf, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Lerp(2, 4, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(LerpUnclamped(2, 4, 2.0f), 6.0f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 10), 1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0.0f);  // no division by zero

    // Mixed argument types pick the common type instead of truncating.
    EXPECT_FLOAT_EQ(Clamp(0.5f, 0, 1), 0.5f);
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_EQ(Clamp(-3, 0, 5), 0);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);

    EXPECT_FLOAT_EQ(MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9, 10, 3), 10.0f);  // no overshoot
    EXPECT_FLOAT_EQ(SmoothStep(0, 10, 0.5f), 5.0f);
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Repeat(7, 5), 2.0f);
    // Unlike fmod, which would give -1, the result is never negative here.
    EXPECT_FLOAT_EQ(Repeat(-1, 5), 4.0f);
    EXPECT_FLOAT_EQ(Repeat(5, 5), 0.0f);
    EXPECT_FLOAT_EQ(Repeat(3, 0), 0.0f);  // zero length: no NaN
    // -1e-7 + 5 rounds to 5 in a float, which would fall outside [0, 5).
    const float r = Repeat(-1e-7f, 5);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 5.0f);
    // 3 goes up to 2 and comes back to 1; 5 is one full period of 4 further on.
    EXPECT_FLOAT_EQ(PingPong(3, 2), 1.0f);
    EXPECT_FLOAT_EQ(PingPong(5, 2), 1.0f);
}

TEST(Mathf, ApproximatelyAndSign) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-6f));
    EXPECT_FALSE(Approximately(1.0f, 1.001f));
    // Scales with magnitude: neighbouring large floats are equal, not "1 apart".
    EXPECT_TRUE(Approximately(100000.0f, 100000.5f));
    EXPECT_FALSE(Approximately(0.0f, std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(Sign(-2.0f), -1.0f);
    // Zero counts as positive; there is no third answer.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(3.0f), 1.0f);
}

}  // namespace
}  // namespace sb
