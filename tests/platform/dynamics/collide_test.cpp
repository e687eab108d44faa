/*
 * Runs Collide on pairs of spheres, capsules and boxes and judges the contact manifold it fills.
 * Fixed touching pairs are compared with normals, depths and point counts worked out by hand,
 * pairs with a small gap must give nothing, and a long run of random pairs is tried in both
 * orders. Sound is the shared judge: it measures each contact point with SurfaceDistance, which
 * works from the shapes' own geometry and not from anything Collide computed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math_expect.h"
#include "platform/core/random.h"
#include "platform/physics/closest_points.h"
#include "platform/physics/shape.h"

namespace sb {
namespace {

// Signed distance from p to the surface: negative inside.
float SurfaceDistance(const WorldShape& s, Vec3 p) {
    switch (s.kind) {
        case ShapeKind::Sphere: return Distance(p, s.center) - s.radius;
        case ShapeKind::Capsule:
            return std::sqrt(
                       SqrDistancePointSegment(p, s.center - s.axis * s.halfHeight, s.center + s.axis * s.halfHeight)) -
                   s.radius;
        case ShapeKind::Box: {
            // Brings p into the box's own frame, where the faces line up with the axes; the
            // conjugate undoes the rotation only while the quaternion has unit length.
            const Vec3 l = s.rotation.Conjugate() * (p - s.center);
            // How far p lies beyond the face on each axis, negative where it is within the slab.
            const Vec3 q{std::fabs(l.x) - s.halfExtents.x, std::fabs(l.y) - s.halfExtents.y,
                         std::fabs(l.z) - s.halfExtents.z};
            const Vec3 outside = Max(q, Vec3{});
            // One of the two terms is always zero. With half extents of 1, a local point (2, 0, 0)
            // gives q = (1, -1, -1) and a distance of 1 + 0; the point (0.5, 0, 0) gives q =
            // (-0.5, -1, -1) and 0 - 0.5, the way out through the nearest face.
            return Length(outside) + std::fmin(std::fmax(q.x, std::fmax(q.y, q.z)), 0.0f);
        }
    }
    return 0;
}

// Every manifold keeps its promises: a unit normal, points on b, the matching points of a on or in a.
// Loosely, for shapes sunk deep into each other, a point of b may also lie inside b.
::testing::AssertionResult Sound(const WorldShape& a, const WorldShape& b, const ContactManifold& m,
                                 bool loose = false) {
    // Checked first, because the loop below uses the count to index the points and depths.
    if (m.count < 1 || m.count > ContactManifold::kMaxPoints)
        return ::testing::AssertionFailure() << m.count << " points";
    if (std::fabs(Length(m.normal) - 1) > 1e-3f) return ::testing::AssertionFailure() << "normal " << m.normal;
    for (int i = 0; i < m.count; ++i) {
        if (m.depths[i] < -1e-4f) return ::testing::AssertionFailure() << "depth " << m.depths[i];
        const float onB = SurfaceDistance(b, m.points[i]);
        // Too far outside b fails in either mode; too far inside b fails only in the strict one.
        if (onB > 2e-3f || (!loose && onB < -2e-3f))
            return ::testing::AssertionFailure() << "point " << i << " is " << onB << " off b";
        // The normal points from a towards b, so moving b's point along it by the depth reaches
        // the matching point of a. For the two spheres below, b's point at x = 0.5 moves by 0.5 to
        // x = 1, just on a's surface. A point that ends up inside a is accepted.
        const float inA = SurfaceDistance(a, m.points[i] + m.normal * m.depths[i]);
        if (inA > 2e-3f) return ::testing::AssertionFailure() << "point " << i << " lies " << inA << " outside a";
    }
    return ::testing::AssertionSuccess();
}

TEST(Collide, RestingPairsGiveTheExpectedManifold) {
    // The top face is at y = 0, so for the shapes resting on it the expected depth is how far
    // their lowest point lies below zero.
    const WorldShape ground = WorldShape::Box({0, -0.5f, 0}, {5, 0.5f, 5});
    struct Case {
        const char* name;
        WorldShape a, b;
        Vec3 normal;
        // Depth of the deepest point. The tilted box reaches half a face diagonal down, 0.7071 -
        // 0.65 = 0.0571, along an edge that gives two points; the one on its corner reaches half a
        // space diagonal, 0.866 - 0.84 = 0.026, at a single point.
        float depth;
        int count;
    } cases[] = {
        {"spheres", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 0, 0}, 1), {1, 0, 0}, 0.5f, 1},
        {"sphere on box", WorldShape::Sphere({0, 0.4f, 0}, 0.5f), ground, {0, -1, 0}, 0.1f, 1},
        {"sphere under a capsule",
         WorldShape::Sphere({0, 0, 0}, 0.5f),
         WorldShape::Capsule({0.5f, 0.8f, 0}, {1, 0, 0}, 1, 0.4f),
         {0, 1, 0},
         0.1f,
         1},
        {"capsule lying on box",
         WorldShape::Capsule({1, 0.2f, 0}, {1, 0, 0}, 0.5f, 0.25f),
         ground,
         {0, -1, 0},
         0.05f,
         2},
        {"capsule standing on box",
         WorldShape::Capsule({0, 0.7f, 0}, {0, 1, 0}, 0.5f, 0.25f),
         ground,
         {0, -1, 0},
         0.05f,
         1},
        {"capsule sunk into box",
         WorldShape::Capsule({0, -0.1f, 0}, {1, 0, 0}, 0.5f, 0.25f),
         ground,
         {0, -1, 0},
         0.35f,
         2},
        {"capsules side by side",
         WorldShape::Capsule({0, 0, 0}, {0, 0, 1}, 1, 0.5f),
         WorldShape::Capsule({0.9f, 0, 0.5f}, {0, 0, 1}, 1, 0.5f),
         {1, 0, 0},
         0.1f,
         2},
        {"capsules crossing",
         WorldShape::Capsule({0, 0, 0}, {0, 0, 1}, 1, 0.5f),
         WorldShape::Capsule({0, 0.9f, 0}, {1, 0, 0}, 1, 0.5f),
         {0, 1, 0},
         0.1f,
         1},
        {"box flat on box", WorldShape::Box({0, 0.45f, 0}, {0.5f, 0.5f, 0.5f}), ground, {0, -1, 0}, 0.05f, 4},
        {"box on a box's corner region",
         WorldShape::Box({4.8f, 0.45f, 4.8f}, {0.5f, 0.5f, 0.5f}),
         ground,
         {0, -1, 0},
         0.05f,
         4},
        {"box tilted on box",
         WorldShape::Box({0, 0.65f, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(0, 0, 45)),
         ground,
         {0, -1, 0},
         0.0571f,
         2},
        {"box standing on a corner",
         WorldShape::Box({0, 0.84f, 0}, {0.5f, 0.5f, 0.5f}, Quat::Euler(35.264f, 0, 45)),
         ground,
         {0, -1, 0},
         0.026f,
         1},
        {"ground under a box", ground, WorldShape::Box({0, 0.45f, 0}, {0.5f, 0.5f, 0.5f}), {0, 1, 0}, 0.05f, 4},
    };
    for (const Case& c : cases) {
        ContactManifold m;
        ASSERT_TRUE(Collide(c.a, c.b, m)) << c.name;
        EXPECT_TRUE(Sound(c.a, c.b, m)) << c.name;
        EXPECT_TRUE(VecNear(m.normal, c.normal, 1e-3f)) << c.name;
        EXPECT_EQ(m.count, c.count) << c.name;
        // The points may come in any order and differ in depth, so only the largest depth is
        // compared.
        float deepest = 0;
        for (int i = 0; i < m.count; ++i) deepest = std::fmax(deepest, m.depths[i]);
        EXPECT_NEAR(deepest, c.depth, 2e-3f) << c.name;
    }
}

TEST(Collide, ApartShapesGiveNothing) {
    // The gaps are small: 0.01 between the spheres and 0.1 between capsule and box. In the last
    // pair the world-aligned bounds overlap, yet along the boxes' shared face direction the
    // centres are 2.121 apart and the half extents add up to 2, so only a test along the turned
    // axes parts them.
    const WorldShape pairs[][2] = {
        {WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1)},
        {WorldShape::Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), WorldShape::Box({0, 2.1f, 0}, {1, 0.5f, 1})},
        {WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         WorldShape::Box({2.5f, 0, 0}, {1, 1, 1}, Quat::Euler(0, 45, 0))},  // corner 1.414 away
        {WorldShape::Box({0, 0, 0}, {1, 1, 1}, Quat::Euler(0, 45, 0)),
         WorldShape::Box({1.5f, 0, 1.5f}, {1, 1, 1}, Quat::Euler(0, 45, 0))},
    };
    for (const auto& p : pairs) {
        ContactManifold m;
        // Each p refers to a row of the array, so the pointer difference prints the row's index.
        EXPECT_FALSE(Collide(p[0], p[1], m)) << &p - pairs;
        EXPECT_FALSE(Collide(p[1], p[0], m)) << &p - pairs;
    }
}

// Random pairs of every kind, in random poses: both orders agree with the overlap test, and every
// manifold keeps its promises.
TEST(Collide, EveryPairIsSoundInBothOrders) {
    Random random(7);
    auto shape = [&](int kind) {
        // Keeps the centres near the origin so that many pairs overlap.
        const Vec3 c = random.InsideUnitSphere() * 1.2f;
        const Quat q = Quat{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                            random.Range(-1.0f, 1.0f)}
                           .Normalized();
        if (kind == 0) return WorldShape::Sphere(c, random.Range(0.2f, 0.8f));
        if (kind == 1)
            return WorldShape::Capsule(c, q * Vec3::Up(), random.Range(0.1f, 0.8f), random.Range(0.1f, 0.5f));
        return WorldShape::Box(c, {random.Range(0.1f, 0.8f), random.Range(0.1f, 0.8f), random.Range(0.1f, 0.8f)}, q);
    };
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        // Nine successive values of i cover the nine ordered pairs of kinds; i = 5, for example,
        // gives a box against a capsule.
        const WorldShape a = shape(i % 3), b = shape((i / 3) % 3);
        ContactManifold ab, ba;
        const bool hitAB = Collide(a, b, ab), hitBA = Collide(b, a, ba);
        ASSERT_EQ(hitAB, hitBA) << i;
        if (!hitAB) continue;
        ++hits;
        EXPECT_TRUE(ShapesOverlap(a, b)) << i;
        // Loose, since random shapes can be sunk deep into each other.
        ASSERT_TRUE(Sound(a, b, ab, true)) << i;
        ASSERT_TRUE(Sound(b, a, ba, true)) << i;
    }
    // Without this the test would pass even if Collide never reported a contact.
    EXPECT_GT(hits, 500);
}

}  // namespace
}  // namespace sb
