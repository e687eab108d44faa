#include "platform/physics/closest_points.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math_expect.h"
#include "platform/core/random.h"

namespace sb {
namespace {

TEST(ClosestPoints, PointAndSegment) {
    struct Case {
        Vec3 p, a, b, expected;
        float t;
    } cases[] = {
        {{-3, 1, 0}, {0, 0, 0}, {2, 0, 0}, {0, 0, 0}, 0},    // before the start
        {{1, 5, 0}, {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, 0.5f},  // beside the middle
        {{9, -1, 2}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, 1},    // past the end
        {{4, 4, 4}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 0},     // a segment of no length
    };
    for (const Case& c : cases) {
        float t = -1;
        EXPECT_TRUE(VecNear(ClosestPointOnSegment(c.p, c.a, c.b, &t), c.expected)) << c.p;
        EXPECT_FLOAT_EQ(t, c.t) << c.p;
        EXPECT_NEAR(SqrDistancePointSegment(c.p, c.a, c.b), SqrLength(c.p - c.expected), 1e-4f);
    }
}

TEST(ClosestPoints, TwoSegments) {
    // Crossing at right angles one unit apart.
    ClosestPair pair = ClosestPointsOfSegments({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1});
    EXPECT_TRUE(VecNear(pair.first, {0, 0, 0}));
    EXPECT_TRUE(VecNear(pair.second, {0, 1, 0}));
    EXPECT_NEAR(pair.sqrDistance, 1, 1e-5f);

    // Skew lines whose nearest points lie outside both segments: both get clamped.
    pair = ClosestPointsOfSegments({0, 0, 0}, {1, 0, 0}, {3, 2, 0}, {3, 2, 5});
    EXPECT_TRUE(VecNear(pair.first, {1, 0, 0}));
    EXPECT_TRUE(VecNear(pair.second, {3, 2, 0}));

    // Parallel and overlapping: any nearest pair is right, as long as the distance is.
    pair = ClosestPointsOfSegments({0, 0, 0}, {4, 0, 0}, {2, 3, 0}, {6, 3, 0});
    EXPECT_NEAR(pair.sqrDistance, 9, 1e-4f);

    // A point against a segment, either way round.
    pair = ClosestPointsOfSegments({1, 2, 0}, {1, 2, 0}, {0, 0, 0}, {2, 0, 0});
    EXPECT_TRUE(VecNear(pair.second, {1, 0, 0}));
    pair = ClosestPointsOfSegments({0, 0, 0}, {2, 0, 0}, {1, 2, 0}, {1, 2, 0});
    EXPECT_TRUE(VecNear(pair.first, {1, 0, 0}));
}

TEST(ClosestPoints, PointAndRotatedBox) {
    const Quat r = Quat::AngleAxis(45, Vec3::Up());
    const Vec3 c{10, 0, 0}, h{1, 1, 1};
    // Along the rotated x axis, beyond the face.
    const Vec3 faceDir = r * Vec3::Right();
    EXPECT_TRUE(VecNear(ClosestPointOnBox(c + faceDir * 3, c, r, h), c + faceDir));
    // Inside, the point itself; on the surface, the nearest face with its normal.
    const Vec3 inside = c + faceDir * 0.8f;
    EXPECT_TRUE(VecNear(ClosestPointOnBox(inside, c, r, h), inside));
    Vec3 n;
    EXPECT_TRUE(VecNear(ClosestPointOnBoxSurface(inside, c, r, h, &n), c + faceDir));
    EXPECT_TRUE(VecNear(n, faceDir));
    // Off a corner: the corner.
    const Vec3 corner = c + r * Vec3{1, 1, 1};
    EXPECT_TRUE(VecNear(ClosestPointOnBox(c + r * Vec3{4, 3, 2}, c, r, h), corner));
}

TEST(ClosestPoints, SegmentAndBox) {
    const Vec3 c{0, 0, 0}, h{1, 2, 1};
    const Quat id = Quat::Identity();
    // Through the box: distance 0 where it enters.
    ClosestPair pair = ClosestPointsSegmentBox({-5, 0, 0}, {5, 0, 0}, c, id, h);
    EXPECT_EQ(pair.sqrDistance, 0);
    EXPECT_TRUE(VecNear(pair.first, {-1, 0, 0}));
    // Passing an edge diagonally: the nearest pair is segment to edge, not an end.
    pair = ClosestPointsSegmentBox({4, 0, -1}, {-1, 0, 4}, c, id, h);
    EXPECT_NEAR(pair.sqrDistance, 0.5f, 1e-5f);
    EXPECT_TRUE(VecNear(pair.second, {1, 0, 1}));
    EXPECT_TRUE(VecNear(pair.first, {1.5f, 0, 1.5f}));
    // Wholly inside.
    pair = ClosestPointsSegmentBox({0, -1, 0}, {0, 1, 0}, c, id, h);
    EXPECT_EQ(pair.sqrDistance, 0);
}

// The exact answers must agree with dense sampling of the segment for boxes in any pose.
TEST(ClosestPoints, SegmentAndBoxAgreeWithSampling) {
    Random rng(7);
    for (int trial = 0; trial < 200; ++trial) {
        const Vec3 c = rng.InsideUnitSphere() * 2;
        const Quat r = Quat::Euler(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), rng.Range(0.f, 360.f));
        const Vec3 h{rng.Range(0.1f, 2.f), rng.Range(0.1f, 2.f), rng.Range(0.1f, 2.f)};
        const Vec3 a = rng.InsideUnitSphere() * 5, b = rng.InsideUnitSphere() * 5;
        float sampled = INFINITY;
        for (int i = 0; i <= 2000; ++i) {
            const Vec3 p = a + (b - a) * (i / 2000.0f);
            sampled = std::fmin(sampled, Distance(p, ClosestPointOnBox(p, c, r, h)));
        }
        const ClosestPair pair = ClosestPointsSegmentBox(a, b, c, r, h);
        const float exact = std::sqrt(pair.sqrDistance);
        EXPECT_LE(exact, sampled + 1e-3f) << trial;
        EXPECT_GE(exact, sampled - 0.01f) << trial;
        EXPECT_NEAR(Distance(pair.first, pair.second), exact, 1e-3f) << trial;
    }
}

TEST(ClosestPoints, BoxesOverlap) {
    const Quat id = Quat::Identity(), turned = Quat::AngleAxis(45, Vec3::Up());
    const Vec3 h{1, 1, 1};
    EXPECT_TRUE(BoxesOverlap({0, 0, 0}, id, h, {1.9f, 0, 0}, id, h));
    EXPECT_FALSE(BoxesOverlap({0, 0, 0}, id, h, {2.1f, 0, 0}, id, h));
    // A box turned 45 degrees reaches sqrt(2) along x with its edge.
    EXPECT_TRUE(BoxesOverlap({0, 0, 0}, id, h, {2.35f, 0, 0}, turned, h));
    EXPECT_FALSE(BoxesOverlap({0, 0, 0}, id, h, {2.45f, 0, 0}, turned, h));
    // Separated only along an edge-by-edge axis: the face axes all overlap.
    const Quat tiltA = Quat::AngleAxis(45, Vec3::Forward()), tiltB = Quat::AngleAxis(45, Vec3::Right());
    EXPECT_FALSE(BoxesOverlap({0, 0, 0}, tiltA, h, {0, 2.9f, 0.1f}, tiltB, h));
    EXPECT_TRUE(BoxesOverlap({0, 0, 0}, tiltA, h, {0, 2.7f, 0}, tiltB, h));
}

}  // namespace
}  // namespace sb
