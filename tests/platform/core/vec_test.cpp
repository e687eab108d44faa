/*
 * Pins down the arithmetic of the float and integer vectors, partly at compile time and partly in
 * tests run on small hand-checked numbers. Exact comparison is used where the result must be
 * exact, such as landing on a target or falling back to zero, and VecNear or a tolerance where
 * roots and trigonometry round. Much of the weight is on degenerate input: zero length, values
 * whose squares leave the float range, NaN and infinity.
 */
#include "platform/core/vec.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/core/math_expect.h"

namespace sb {
namespace {

// Aggregates with compile-time arithmetic: scene code builds constants from these.
static_assert(Vec3{1, 2, 3} + Vec3{1, 1, 1} == Vec3{2, 3, 4});
static_assert(2.0f * Vec3{1, 2, 3} == Vec3{1, 2, 3} * 2.0f);
// These three fix the handedness: x cross y is z, and so on round the cycle. Swapping the operands
// would flip the sign.
static_assert(Cross(Vec3::Right(), Vec3::Up()) == Vec3::Forward());
static_assert(Cross(Vec3::Up(), Vec3::Forward()) == Vec3::Right());
static_assert(Cross(Vec3::Forward(), Vec3::Right()) == Vec3::Up());
static_assert(Vec2{3, 4}[1] == 4 && Vec3{3, 4, 5}[2] == 5);
static_assert(Vec3Int{1, 2, 3} + Vec3Int::One() == Vec3Int{2, 3, 4});

TEST(Vec3, ArithmeticAndIndexing) {
    Vec3 v{1, 2, 3};
    // Traced from {1, 2, 3}: adding gives {2, 3, 4}, doubling {4, 6, 8}, subtracting {4, 6, 0} and
    // halving {2, 3, 0}.
    v += Vec3{1, 1, 1};
    v *= 2.0f;
    v -= Vec3{0, 0, 8};
    v /= 2.0f;
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(v, (Vec3{2, 3, 0}));
    EXPECT_EQ(-v, (Vec3{-2, -3, 0}));
    EXPECT_NE(v, Vec3::Zero());
    v[1] = 7;
    EXPECT_EQ(v.y, 7);
    EXPECT_EQ(v[0], 2);
    v[9] = 5;  // out of range writes the last component instead of past the struct
    EXPECT_EQ(v.z, 5);
    EXPECT_FLOAT_EQ(Dot(Vec3{1, 2, 3}, Vec3{4, -5, 6}), 12.0f);
    EXPECT_EQ(Scale(Vec3{1, 2, 3}, Vec3{2, 0, -1}), (Vec3{2, 0, -3}));
    EXPECT_EQ(Min(Vec3{1, 5, 3}, Vec3{2, 4, 3}), (Vec3{1, 4, 3}));
    EXPECT_EQ(Max(Vec3{1, 5, 3}, Vec3{2, 4, 3}), (Vec3{2, 5, 3}));
}

TEST(Vec3, NormalizedHandlesZeroTinyHugeAndNaN) {
    EXPECT_EQ(Normalized(Vec3::Zero()), Vec3::Zero());
    EXPECT_EQ(Normalized(Vec2::Zero()), Vec2::Zero());
    EXPECT_TRUE(VecNear(Normalized(Vec3{0, 3, 4}), Vec3{0, 0.6f, 0.8f}));
    // x*x underflows for 1e-30 and overflows for 1e30; both must still give a unit vector.
    EXPECT_TRUE(VecNear(Normalized(Vec3{1e-30f, 0, 1e-30f}), Vec3{0.70710678f, 0, 0.70710678f}));
    EXPECT_TRUE(VecNear(Normalized(Vec3{3e30f, 4e30f, 0}), Vec3{0.6f, 0.8f, 0}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A vector with no usable direction comes back as exactly zero, so NaN and infinity do not
    // spread to the caller.
    EXPECT_EQ(Normalized(Vec3{nan, 1, 0}), Vec3::Zero());
    EXPECT_EQ(Normalized(Vec3{std::numeric_limits<float>::infinity(), 0, 0}), Vec3::Zero());
}

TEST(Vec3, AnglesAndProjections) {
    EXPECT_NEAR(Angle(Vec3::Right(), Vec3::Up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3::Right(), Vec3{-1, 0, 0}), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle(Vec3{1, 0, 0}, Vec3{1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Angle(Vec3::Zero(), Vec3::Up()), 0.0f);
    // acos(dot) would give 0 here; the angle is 0.001 degrees.
    const Vec3 nearly{std::cos(0.001f * kDeg2Rad), std::sin(0.001f * kDeg2Rad), 0};
    // At about 1.7e-5 radians the cosine rounds to 1 in a float, so the angle survives only in the
    // y component.
    EXPECT_NEAR(Angle(Vec3::Right(), nearly), 0.001f, 1e-5f);
    // The third argument is the axis that decides the sign: right to up is a positive turn about
    // forward, and the reverse is negative.
    EXPECT_NEAR(SignedAngle(Vec3::Right(), Vec3::Up(), Vec3::Forward()), 90.0f, 1e-4f);
    EXPECT_NEAR(SignedAngle(Vec3::Up(), Vec3::Right(), Vec3::Forward()), -90.0f, 1e-4f);

    const Vec3 v{3, 4, 5};
    // The axis has length 2 on purpose, since its length must cancel out: 8 / 4 * 2 gives 4 for y.
    EXPECT_TRUE(VecNear(Project(v, Vec3{0, 2, 0}), Vec3{0, 4, 0}));
    EXPECT_TRUE(VecNear(ProjectOnPlane(v, Vec3{0, 2, 0}), Vec3{3, 0, 5}));
    EXPECT_EQ(Project(v, Vec3::Zero()), Vec3::Zero());
    EXPECT_TRUE(VecNear(Reflect(Vec3{1, -1, 0}, Vec3::Up()), Vec3{1, 1, 0}));
    EXPECT_TRUE(VecNear(ClampLength(Vec3{0, 0, 10}, 2), Vec3{0, 0, 2}));
    EXPECT_EQ(ClampLength(Vec3{0, 1, 0}, 2), (Vec3{0, 1, 0}));
}

TEST(Vec3, MovementAndInterpolation) {
    EXPECT_TRUE(VecNear(MoveTowards(Vec3::Zero(), Vec3{10, 0, 0}, 3), Vec3{3, 0, 0}));
    // One unit remains and the step is 3, so the result is the target itself, with no overshoot.
    EXPECT_EQ(MoveTowards(Vec3{9, 0, 0}, Vec3{10, 0, 0}, 3), (Vec3{10, 0, 0}));  // lands exactly
    EXPECT_EQ(MoveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0), (Vec3{1, 1, 1}));    // no 0/0
    EXPECT_EQ(Lerp(Vec3::Zero(), Vec3{2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
    // Lerp holds t = 3 at 1 and returns the end point, while LerpUnclamped below follows t = -1
    // back past the start.
    EXPECT_EQ(Lerp(Vec3::Zero(), Vec3{2, 4, 6}, 3.0f), (Vec3{2, 4, 6}));
    EXPECT_EQ(LerpUnclamped(Vec3::Zero(), Vec3{2, 4, 6}, -1.0f), (Vec3{-2, -4, -6}));
    EXPECT_FLOAT_EQ(Distance(Vec3{1, 1, 1}, Vec3{1, 4, 5}), 5.0f);
    EXPECT_TRUE(Approximately(Vec3{1, 2, 3}, Vec3{1, 2, 3.000001f}));
    EXPECT_FALSE(Approximately(Vec3{1, 2, 3}, Vec3{1, 2, 3.1f}));
    EXPECT_TRUE(Approximately(Vec3{1, 2, 3}, Vec3{1, 2, 3.1f}, 0.2f));
}

TEST(Vec2, BasicOperations) {
    const Vec2 a{3, 4};
    EXPECT_FLOAT_EQ(Length(a), 5.0f);
    EXPECT_EQ(a * 2.0f, (Vec2{6, 8}));
    EXPECT_EQ(2.0f * a - Vec2::One(), (Vec2{5, 7}));
    EXPECT_EQ(a / 2.0f, (Vec2{1.5f, 2}));
    EXPECT_NEAR(Angle(Vec2::Right(), Vec2::Up()), 90.0f, 1e-4f);
    // With no axis to pass in 2D, counter-clockwise counts as positive, so up to right is -90.
    EXPECT_NEAR(SignedAngle(Vec2::Up(), Vec2::Right()), -90.0f, 1e-4f);
    EXPECT_EQ(MoveTowards(Vec2{}, Vec2{0, 10}, 4), (Vec2{0, 4}));
    EXPECT_EQ(Lerp(Vec2{}, Vec2{0, 10}, 2.0f), (Vec2{0, 10}));
}

TEST(Vec3Int, RoundsToNearestAndSaturates) {
    struct Case {
        float in;
        int out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Halves round away from zero, so 0.5 gives 1 and -0.5 gives -1. Values too large for an int
    // stop at its limits, and NaN becomes 0, because a plain cast of either is undefined.
    for (const Case& c : {Case{0.4f, 0}, Case{0.5f, 1}, Case{1.6f, 2}, Case{-0.4f, 0}, Case{-0.5f, -1}, Case{-1.6f, -2},
                          Case{nan, 0}, Case{1e20f, INT_MAX}, Case{-1e20f, INT_MIN}})
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;

    EXPECT_EQ(RoundToInt(Vec3{1.4f, -2.6f, 3.5f}), (Vec3Int{1, -3, 4}));
    // Floor goes down, not toward zero: -0.1 gives -1, where a cast would give 0.
    EXPECT_EQ(FloorToInt(Vec3{1.9f, -0.1f, 3}), (Vec3Int{1, -1, 3}));
    EXPECT_EQ(CeilToInt(Vec3{1.1f, -0.9f, 3}), (Vec3Int{2, 0, 3}));
    // Relies on the implicit conversion from Vec3Int to Vec3; the line after next uses the named
    // one.
    const Vec3 back = Vec3Int{4, -5, 6};
    EXPECT_EQ(back, (Vec3{4, -5, 6}));
    EXPECT_EQ(ToVec3(Vec3Int{1, 2, 3}) * 0.5f, (Vec3{0.5f, 1, 1.5f}));
}

}  // namespace
}  // namespace sb
