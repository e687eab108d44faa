/*
 * Checks shape geometry: overlap, bounds, casts and sweeps of spheres, capsules and boxes.
 * Hand-picked cases pin down ShapesOverlap first, and the randomized tests then use it as their
 * reference, stepping shapes along a path until it reports contact and comparing that with the
 * analytic answer. A wrong ShapesOverlap can therefore make the cast and sweep tests fail too.
 * Each randomized test seeds its own generator and draws from it in a fixed order, so adding or
 * reordering a draw changes the trials after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/math_expect.h"
#include "platform/core/random.h"
#include "platform/physics/shape.h"
#include "platform/physics/shape_casts.h"
#include "platform/physics/shape_sweep.h"

namespace sb {
namespace {

// Each pair of kinds, just touching and just apart, both ways round.
TEST(Shapes, EveryPairOfKindsOverlapsWhenItTouches) {
    // A unit half-extent box turned 45 degrees about the forward axis reaches sqrt(2), about
    // 1.414, along x instead of 1. So a sphere at 1.5 with radius 0.1, whose near side is at 1.4,
    // touches it, while a turned box centred at 2.45 starts near 1.036 and clears a straight box
    // ending at 1.
    const Quat turned = Quat::AngleAxis(45, Vec3::Forward());
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    } cases[] = {
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.99f, 0, 0}, 1), true},
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        {"sphere beside a capsule", WorldShape::Sphere({0.9f, 0.5f, 0}, 0.5f),
         WorldShape::Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), true},
        {"sphere past a capsule's cap", WorldShape::Sphere({0, 2.1f, 0}, 0.5f),
         WorldShape::Capsule({0, 0, 0}, {0, 1, 0}, 1, 0.5f), false},
        {"sphere at a box corner", WorldShape::Sphere({1.5f, 1.5f, 0}, 0.75f), WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         true},
        {"sphere off a box corner", WorldShape::Sphere({1.5f, 1.5f, 0}, 0.65f), WorldShape::Box({0, 0, 0}, {1, 1, 1}),
         false},
        {"sphere by a turned box's edge", WorldShape::Sphere({1.5f, 0, 0}, 0.1f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}, turned), true},
        {"capsules crossing", WorldShape::Capsule({0, 0, 0}, {1, 0, 0}, 2, 0.3f),
         WorldShape::Capsule({0, 0.55f, 0}, {0, 0, 1}, 2, 0.3f), true},
        {"capsules apart", WorldShape::Capsule({0, 0, 0}, {1, 0, 0}, 2, 0.3f),
         WorldShape::Capsule({0, 0.65f, 0}, {0, 0, 1}, 2, 0.3f), false},
        {"capsule lying on a box", WorldShape::Capsule({0, 1.4f, 0}, {1, 0, 0}, 3, 0.5f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule above a box", WorldShape::Capsule({0, 1.6f, 0}, {1, 0, 0}, 3, 0.5f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), false},
        {"capsule through a box", WorldShape::Capsule({0, 0, 0}, {0, 0, 1}, 10, 0.1f),
         WorldShape::Box({0, 0, 0}, {1, 1, 1}), true},
        {"boxes face to face", WorldShape::Box({0, 0, 0}, {1, 1, 1}), WorldShape::Box({1.99f, 0, 0}, {1, 1, 1}), true},
        {"turned box apart", WorldShape::Box({0, 0, 0}, {1, 1, 1}), WorldShape::Box({2.45f, 0, 0}, {1, 1, 1}, turned),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
        // Checked in one direction only, because bounds may overlap while the shapes do not: the
        // sphere off the box corner has bounds starting at 0.85, inside the box's 1, yet the
        // corner is 0.707 from its centre and its radius is 0.65.
        if (c.overlap) {
            EXPECT_TRUE(c.a.Bounds().Overlaps(c.b.Bounds())) << c.what;
        }
    }
}

TEST(Shapes, BoundsHoldTheTurnedShape) {
    // The quarter turn about up swaps the x and z half extents, so x spans 1 - 3 to 1 + 3 and z
    // spans -1 to 1.
    const Aabb box = WorldShape::Box({1, 0, 0}, {1, 2, 3}, Quat::AngleAxis(90, Vec3::Up())).Bounds();
    EXPECT_TRUE(VecNear(box.min, {-2, -2, -1}));
    EXPECT_TRUE(VecNear(box.max, {4, 2, 1}));
    // The length argument runs from the centre to the middle of a cap, and the axis need not be
    // unit length: sqrt(2) along the normalized diagonal is 1 in x and in y, and the radius adds
    // 0.5.
    const Aabb capsule = WorldShape::Capsule({0, 0, 0}, {1, 1, 0}, std::sqrt(2.0f), 0.5f).Bounds();
    EXPECT_TRUE(VecNear(capsule.min, {-1.5f, -1.5f, -0.5f}));
    EXPECT_TRUE(VecNear(capsule.max, {1.5f, 1.5f, 0.5f}));
}

// Casts against shapes in random poses agree with marching a probe along the cast in small steps.
TEST(Shapes, CastsAgreeWithMarching) {
    Random rng(11);
    constexpr float kStep = 0.002f;
    for (int trial = 0; trial < 90; ++trial) {
        const Quat turn = Quat::Euler(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), rng.Range(0.f, 360.f));
        WorldShape shape;
        switch (trial % 3) {
            case 0:
                shape = WorldShape::Box(rng.InsideUnitSphere(),
                                        {rng.Range(0.2f, 1.5f), rng.Range(0.2f, 1.5f), rng.Range(0.2f, 1.5f)}, turn);
                break;
            case 1:
                shape = WorldShape::Capsule(rng.InsideUnitSphere(), turn * Vec3::Up(), rng.Range(0.f, 1.5f),
                                            rng.Range(0.2f, 1.f));
                break;
            default: shape = WorldShape::Sphere(rng.InsideUnitSphere(), rng.Range(0.2f, 1.5f));
        }
        // Starting 5 out keeps the cast clear of the shape at first: a box corner reaches at most
        // about 1 + 2.6, and the largest cast radius adds 1, giving 4.6.
        const Vec3 origin = rng.OnUnitSphere() * 5;
        const Vec3 direction = Normalized(rng.InsideUnitSphere() * 0.8f - origin);
        // Changes every three trials while the kind changes every trial, so each kind gets both
        // rays (0 to 2) and sphere casts (3 to 5). A zero radius marks a ray, which the march
        // below probes with a zero-radius sphere.
        const float radius = (trial / 3) % 2 ? rng.Range(0.05f, 1.f) : 0.0f;
        float marched = -1;
        for (float t = 0; t <= 10; t += kStep)
            if (ShapesOverlap(WorldShape::Sphere(origin + direction * t, radius), shape)) {
                marched = t;
                break;
            }
        CastHit hit;
        const bool found = radius > 0 ? SphereCastShape(shape, origin, radius, direction, 10, hit)
                                      : RayCastShape(shape, origin, direction, 10, hit);
        ASSERT_EQ(found, marched >= 0) << "trial " << trial;
        if (!found) continue;
        // The march reports the first sample at or after contact, so it can lag the exact distance
        // by up to one step; the second step leaves room for rounding.
        EXPECT_NEAR(hit.distance, marched, 2 * kStep) << "trial " << trial;
        EXPECT_NEAR(Length(hit.normal), 1, 1e-3f) << "trial " << trial;
        EXPECT_LT(Dot(hit.normal, direction), 1e-3f) << "trial " << trial << ": the normal faces the cast";
        // The contact point lies on the shape.
        EXPECT_TRUE(ShapesOverlap(WorldShape::Sphere(hit.point, 3e-3f), shape)) << "trial " << trial;
    }
}

// The turn is drawn even for a sphere, which ignores it. Kinds other than 0 and 1 give a box.
WorldShape RandomShape(Random& rng, int kind, Vec3 at) {
    const Quat turn = Quat::Euler(rng.Range(0.f, 360.f), rng.Range(0.f, 360.f), rng.Range(0.f, 360.f));
    switch (kind) {
        case 0: return WorldShape::Sphere(at, rng.Range(0.01f, 0.6f));
        case 1: return WorldShape::Capsule(at, turn * Vec3::Up(), rng.Range(0.f, 0.8f), rng.Range(0.01f, 0.4f));
        default:
            return WorldShape::Box(at, {rng.Range(0.01f, 0.8f), rng.Range(0.01f, 0.8f), rng.Range(0.01f, 0.8f)}, turn);
    }
}

// Works on a copy, so the caller's shape keeps its size. A box needs its half extents widened as
// well, since its faces are placed by them.
WorldShape Grown(WorldShape s, float by) {
    s.radius += by;
    if (s.kind == ShapeKind::Box) s.halfExtents += Vec3{by, by, by};
    return s;
}

// Pairs of every kind, thin and thick, moving and turning past each other: the sweep finds the first
// touch that marching along the move in fine steps finds, and never one where they stay apart.
TEST(Shapes, TheFirstTouchAlongAMoveIsWhereMarchingFindsIt) {
    Random rng(23);
    constexpr int kMarches = 4000;
    int touched = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // The two indices run through all nine ordered pairings of kinds in every nine trials. As
        // nine is odd, a pairing that only slides in one round also turns in the next.
        const WorldShape beforeA = RandomShape(rng, trial % 3, rng.InsideUnitSphere() * 2);
        const WorldShape beforeB = RandomShape(rng, (trial / 3) % 3, rng.InsideUnitSphere() * 0.5f);
        WorldShape afterA = beforeA, afterB = beforeB;
        // Aimed near the other's start, so that about half the moves pass through and half beside it.
        afterA.center =
            beforeB.center + (beforeB.center - beforeA.center) * rng.Range(0.3f, 1.5f) + rng.InsideUnitSphere() * 2;
        afterB.center = beforeB.center + rng.InsideUnitSphere() * 0.3f;
        if (trial % 2) {
            afterA.rotation = Quat::AngleAxis(rng.Range(0.f, 40.f), rng.OnUnitSphere()) * beforeA.rotation;
            // The axis is stored apart from the rotation and must follow it: this takes it into
            // the shape's own frame with the old rotation and back out with the new one.
            afterA.axis = afterA.rotation * (beforeA.rotation.Conjugate() * beforeA.axis);
            afterB.rotation = Quat::AngleAxis(rng.Range(0.f, 40.f), rng.OnUnitSphere()) * beforeB.rotation;
            afterB.axis = afterB.rotation * (beforeB.rotation.Conjugate() * beforeB.axis);
        }
        float marched = -1;
        for (int i = 0; i <= kMarches && marched < 0; ++i) {
            const float t = static_cast<float>(i) / kMarches;
            if (ShapesOverlap(ShapeBetween(beforeA, afterA, t), ShapeBetween(beforeB, afterB, t))) marched = t;
        }
        float t = -1;
        const bool found = FirstTouchAlong(beforeA, afterA, beforeB, afterB, t);
        touched += found;
        // Only this direction is required: a brief graze can fall between two samples, so the
        // sweep may find a touch that marching misses.
        if (marched >= 0) {
            ASSERT_TRUE(found) << "trial " << trial << ": marching touches at " << marched;
            EXPECT_LE(t, marched + 1e-4f) << "trial " << trial;
        }
        if (found) {
            // Where the sweep stops, the two are within a hair of touching.
            EXPECT_TRUE(ShapesOverlap(Grown(ShapeBetween(beforeA, afterA, t), 1e-3f), ShapeBetween(beforeB, afterB, t)))
                << "trial " << trial << " at " << t;
            if (marched >= 0) {
                // The allowance is two samples, 0.0005, plus 0.002 of the move, so the sweep may
                // stop slightly early but not well short of the touch.
                EXPECT_GE(t, marched - 2.0f / kMarches - 2e-3f) << "trial " << trial;
            }
        }
    }
    // Keeps the random mix useful: with nearly all hits or nearly all misses out of 300, one of
    // the outcomes would go almost untested.
    EXPECT_GT(touched, 60);
    EXPECT_LT(touched, 240);
}

// A body that crosses a thin wall within one step still meets it; one that passes beside it does not.
TEST(Shapes, MovingShapesMeetOnTheWay) {
    // The wall is 0.02 thick and the blade travels 2 units, so neither end of the move overlaps it
    // and only the path between can.
    const WorldShape wall = WorldShape::Box({0, 0, 0}, {0.01f, 2, 2});
    const WorldShape blade = WorldShape::Sphere({-1, 0, 0}, 0.05f);
    WorldShape through = blade, besideStart = blade, besideEnd = blade, teleported = blade;
    through.center = {1, 0, 0};
    // The blade's lowest point is at 2.45, above the wall's top edge at 2, for the whole move.
    besideStart.center = {-1, 2.5f, 0};
    besideEnd.center = {1, 2.5f, 0};
    // This straight path also crosses the wall, but a 31 unit move counts as a jump and must
    // report no meeting.
    teleported.center = {30, 0, 0};
    EXPECT_TRUE(ShapesMeetAlong(blade, through, wall, wall));
    EXPECT_FALSE(ShapesMeetAlong(besideStart, besideEnd, wall, wall));
    EXPECT_FALSE(ShapesMeetAlong(blade, teleported, wall, wall)) << "a jump far beyond a step's travel";
    // Both moving: the wall sweeps over a blade at rest.
    WorldShape wallAfter = wall;
    // The wall goes from 0 to -2 and passes the resting blade at -1 midway, touching it at neither
    // end.
    wallAfter.center = {-2, 0, 0};
    EXPECT_TRUE(
        ShapesMeetAlong(wall, wallAfter, WorldShape::Sphere({-1, 0, 0}, 0.05f), WorldShape::Sphere({-1, 0, 0}, 0.05f)));
}

}  // namespace
}  // namespace sb
