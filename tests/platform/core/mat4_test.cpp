/*
 * Checks the 4x4 matrix mainly by what it does to points, comparing with the same result reached
 * another way. The conventions it holds fast are column-major storage, products that apply the
 * right-hand factor first, a view space that looks along +z, and depth from -1 at the near plane
 * to 1 at the far one. Singular matrices and impossible projections must give a defined answer,
 * not NaN or infinity.
 */
#include "platform/core/mat4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math_expect.h"
#include "platform/core/random.h"

namespace sb {
namespace {

// Evaluated while compiling, so Identity, Translate, the product and the comparison must all stay
// constexpr.
static_assert(Mat4::Identity() * Mat4::Translate(Vec3{1, 2, 3}) == Mat4::Translate(Vec3{1, 2, 3}));
// A default-constructed matrix is the identity, not zero.
static_assert(Mat4{}.m[0] == 1 && Mat4{}.m[15] == 1 && Mat4{}.m[1] == 0);

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vec3 pos{1, -2, 3}, scale{2, 3, 0.5f};
    const Quat rot = Quat::Euler(20, 70, -40);
    const Mat4 m = Mat4::TRS(pos, rot, scale);
    for (const Vec3 p : {Vec3{1, 0, 0}, Vec3{0.5f, -4, 2}, Vec3::Zero()}) {
        const Vec3 expected = rot * Scale(p, scale) + pos;
        EXPECT_TRUE(VecNear(m.MultiplyPoint3x4(p), expected, 1e-5f)) << p;
        EXPECT_TRUE(VecNear(m.MultiplyPoint(p), expected, 1e-5f)) << p;
        // MultiplyVector is for directions, so it scales and rotates but leaves out the
        // translation.
        EXPECT_TRUE(VecNear(m.MultiplyVector(p), rot * Scale(p, scale), 1e-5f)) << p;
    }
    // The rightmost factor acts first. Reversing this product would scale and rotate the
    // translation too.
    EXPECT_TRUE(Approximately(m, Mat4::Translate(pos) * Mat4::Rotate(rot) * Mat4::Scale(scale)));
    EXPECT_EQ(m.GetPosition(), pos);
    // A rotation has determinant 1 and a translation adds nothing, so only the scale counts: 2 * 3
    // * 0.5 = 3.
    EXPECT_NEAR(m.Determinant(), 3.0f, 1e-5f);
    // Column-major: the translation sits in elements 12..14, i.e. row 0..2 of column 3.
    EXPECT_EQ(m.m[12], 1.0f);
    // The arguments are row, then column: row 1 of column 3 is the y of the translation.
    EXPECT_EQ(m(1, 3), -2.0f);
    EXPECT_EQ(m.GetColumn(3).z, 3.0f);
    EXPECT_EQ(m.GetRow(2).w, 3.0f);
}

TEST(Mat4, InverseUndoesGeneralMatrices) {
    // A fixed seed, so that a failing matrix comes up again on the next run.
    Random random(7);
    auto randomMatrix = [&random] {
        Mat4 m;
        for (float& v : m.m) v = random.Range(-3.0f, 3.0f);
        return m;
    };
    const Mat4 cases[] = {
        Mat4::TRS(Vec3{100, -250, 40}, Quat::Euler(33, 140, -75), Vec3{0.5f, 2, 4}),
        Mat4::Perspective(70, 0.5625f, 0.1f, 500),
        Mat4::LookAt(Vec3{3, 4, -10}, Vec3{0, 1, 0}),
        randomMatrix(),
        randomMatrix(),
        randomMatrix(),
    };
    for (const Mat4& m : cases) {
        Mat4 inv;
        ASSERT_TRUE(TryInverse(m, inv));
        // Both orders are tried, since each compares a different set of sums with the identity.
        EXPECT_TRUE(Approximately(m * inv, Mat4::Identity(), 1e-4f));
        EXPECT_TRUE(Approximately(inv * m, Mat4::Identity(), 1e-4f));
        // With a tolerance of zero, Inverse must agree exactly with TryInverse.
        EXPECT_TRUE(Approximately(Inverse(m), inv, 0.0f));
    }
    // A point through a transform and back.
    const Mat4 m = cases[0];
    const Vec3 p{0.3f, 7, -2};
    EXPECT_TRUE(VecNear(Inverse(m).MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f));
}

TEST(Mat4, SingularMatricesReportNoInverse) {
    // Starts as something other than the identity or zero, so a failed call that wrote to out
    // would be noticed.
    Mat4 out = Mat4::Translate(Vec3{9, 9, 9});
    // Scaling y by 0 puts points of different height in one place, so no matrix can undo it.
    // TryInverse reports false, and the Inverse member gives the zero matrix.
    const Mat4 flat = Mat4::Scale(Vec3{1, 0, 1});
    EXPECT_FALSE(TryInverse(flat, out));
    EXPECT_EQ(out, Mat4::Translate(Vec3{9, 9, 9}));  // left untouched
    EXPECT_EQ(flat.Inverse(), Mat4::Zero());
    EXPECT_FALSE(TryInverse(Mat4::Zero(), out));
    Mat4 nan;
    // One NaN makes the determinant NaN, which is not equal to 0, so a plain test against zero
    // would let this matrix through.
    nan.m[5] = NAN;
    EXPECT_FALSE(TryInverse(nan, out));
}

TEST(Mat4, PerspectiveMapsForwardViewIntoGlClipSpace) {
    const float nearZ = 0.5f, farZ = 100, fov = 60, aspect = 0.5f;
    const Mat4 p = Mat4::Perspective(fov, aspect, nearZ, farZ);
    EXPECT_TRUE(VecNear(p.MultiplyPoint(Vec3{0, 0, nearZ}), Vec3{0, 0, -1}, 1e-5f));
    EXPECT_TRUE(VecNear(p.MultiplyPoint(Vec3{0, 0, farZ}), Vec3{0, 0, 1}, 1e-4f));
    // Points in front have positive clip w, so GL's -w <= z <= w test keeps them.
    const Vec4 clip = p * Vec4{0, 0, 10, 1};
    // Clip w is the distance in front of the camera; dividing by it makes far things smaller.
    EXPECT_FLOAT_EQ(clip.w, 10.0f);
    // The edges of the view land on the edges of NDC; right stays right and up stays up.
    const float d = 10, halfH = d * std::tan(fov * 0.5f * kDeg2Rad), halfW = halfH * aspect;
    // The fov is the vertical angle: at distance 10 half the height is 10 * tan(30 degrees) =
    // 5.77, and aspect 0.5 makes half the width 2.89.
    const Vec3 topRight = p.MultiplyPoint(Vec3{halfW, halfH, d});
    EXPECT_NEAR(topRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(topRight.y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vec3{-halfW, 0, d}).x, -1.0f, 1e-5f);
    // Depth increases with distance.
    EXPECT_LT(p.MultiplyPoint(Vec3{0, 0, 2}).z, p.MultiplyPoint(Vec3{0, 0, 3}).z);
    // A broken camera setup gives a usable matrix instead of infinities.
    EXPECT_EQ(Mat4::Perspective(60, 0, 0.1f, 100), Mat4::Identity());
    // Equal near and far planes leave no depth range to divide by, and a zero fov has no extent.
    EXPECT_EQ(Mat4::Perspective(60, 1, 1, 1), Mat4::Identity());
    EXPECT_EQ(Mat4::Perspective(0, 1, 0.1f, 100), Mat4::Identity());
}

TEST(Mat4, OrthoMapsTheBoxOntoNdc) {
    const Mat4 o = Mat4::Ortho(0, 1080, 0, 1920, -1, 1);
    // Depth keeps its direction: z = -1, the near value, lands on -1 and is not negated.
    EXPECT_TRUE(VecNear(o.MultiplyPoint(Vec3{0, 0, -1}), Vec3{-1, -1, -1}));
    EXPECT_TRUE(VecNear(o.MultiplyPoint(Vec3{1080, 1920, 1}), Vec3{1, 1, 1}));
    EXPECT_TRUE(VecNear(o.MultiplyPoint(Vec3{540, 960, 0}), Vec3{0, 0, 0}));
    EXPECT_EQ(Mat4::Ortho(0, 0, 0, 1, 0, 1), Mat4::Identity());
}

TEST(Mat4, LookAtPutsTheTargetStraightAhead) {
    const Vec3 eye{3, 4, -10}, target{0, 1, 0};
    const Mat4 view = Mat4::LookAt(eye, target);
    EXPECT_TRUE(VecNear(view.MultiplyPoint3x4(eye), Vec3::Zero(), 1e-5f));
    const Vec3 t = view.MultiplyPoint3x4(target);
    EXPECT_TRUE(VecNear(t, Vec3{0, 0, Distance(eye, target)}, 1e-4f));
    // A point above the target appears above it (positive view y).
    EXPECT_GT(view.MultiplyPoint3x4(target + Vec3::Up()).y, 0.0f);
    // A view matrix is the inverse of the camera's own placement in the world.
    EXPECT_TRUE(Approximately(view, Inverse(Mat4::TRS(eye, LookRotation(target - eye), Vec3::One())), 1e-5f));
}

TEST(Mat4, ProductAndTranspose) {
    const Mat4 a = Mat4::TRS(Vec3{1, 2, 3}, Quat::Euler(10, 20, 30), Vec3{1, 2, 1});
    const Mat4 b = Mat4::TRS(Vec3{-4, 0, 1}, Quat::Euler(-50, 5, 80), Vec3{3, 1, 1});
    const Vec3 p{0.5f, -1, 2};
    // b is applied first, then a.
    EXPECT_TRUE(VecNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    const Mat4 t = Transpose(a);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(t(r, c), a(c, r));
    EXPECT_EQ(Transpose(t), a);
}

}  // namespace
}  // namespace sb
