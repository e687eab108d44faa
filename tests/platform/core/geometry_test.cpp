/*
 * Checks rays, planes, rectangles and boxes on small cases worked out by hand, exactly or within a
 * small tolerance. Many cases sit on a boundary: a zero direction, a parallel ray, a touching
 * edge, a negative width. The rules there differ by type: Rect leaves out its max edges and
 * touching rectangles do not overlap, while Bounds count their faces and touching boxes intersect.
 */
#include "platform/core/geometry.h"

#include <gtest/gtest.h>

#include "platform/core/math_expect.h"

namespace sb {
namespace {

TEST(Ray, NormalisesDirection) {
    const Ray ray(Vec3{1, 2, 3}, Vec3{0, 0, 5});
    EXPECT_EQ(ray.direction, Vec3::Forward());
    EXPECT_TRUE(VecNear(ray.GetPoint(2), Vec3{1, 2, 5}));
    // A zero direction stays zero; dividing by its length would give NaN.
    EXPECT_EQ(Ray(Vec3{}, Vec3::Zero()).direction, Vec3::Zero());
}

TEST(Plane, DistanceSideAndClosestPoint) {
    const Plane ground(Vec3{0, 2, 0}, Vec3{5, 1, -3});  // y = 1, normal normalised
    EXPECT_EQ(ground.normal, Vec3::Up());
    // The plane's distance is minus the dot product of normal and point, -(1 * 1) = -1. A point's
    // signed distance is then dot(normal, point) + distance, so y = 4 gives 4 - 1 = 3 below.
    EXPECT_FLOAT_EQ(ground.distance, -1.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vec3{0, 4, 0}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vec3{7, -1, 2}), -2.0f);
    EXPECT_TRUE(ground.GetSide(Vec3{0, 2, 0}));
    EXPECT_FALSE(ground.GetSide(Vec3{0, 0, 0}));
    EXPECT_TRUE(VecNear(ground.ClosestPointOnPlane(Vec3{2, 9, 3}), Vec3{2, 1, 3}));
    // The order of the points sets the side the normal faces: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    // Swapping two points would flip it.
    const Plane tri = Plane::FromPoints(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0});
    EXPECT_TRUE(VecNear(tri.normal, Vec3::Forward()));
}

TEST(Plane, Raycast) {
    const Plane wall(Vec3::Back(), Vec3{0, 0, 10});  // z = 10, facing the player
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // In the slanted case (0, 3, 4) normalises to (0, 0.6, 0.8), so reaching z = 10 takes 10 / 0.8
    // = 12.5.
    const Case cases[] = {
        {Ray(Vec3{0, 0, 0}, Vec3{0, 0, 1}), true, 10},     // straight on
        {Ray(Vec3{0, 0, 0}, Vec3{0, 3, 4}), true, 12.5f},  // slanted: distance along the ray
        {Ray(Vec3{0, 0, 20}, Vec3{0, 0, -1}), true, 10},   // from behind
        {Ray(Vec3{0, 0, 0}, Vec3{0, 0, -1}), false, -10},  // plane behind the ray
        {Ray(Vec3{0, 0, 0}, Vec3{1, 0, 0}), false, 0},     // parallel
        {Ray(Vec3{0, 0, 0}, Vec3::Zero()), false, 0},      // degenerate ray
    };
    for (const Case& c : cases) {
        // No case expects 123, so a miss must write enter as well: -10 for the plane behind, 0 for
        // a parallel or zero ray.
        float enter = 123;
        EXPECT_EQ(wall.Raycast(c.ray, enter), c.hit) << c.ray.direction;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray.direction;
        if (c.hit) {
            EXPECT_NEAR(wall.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-4f);
        }
    }
}

TEST(Rect, EdgesContainsAndOverlaps) {
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.xMax(), 110);
    EXPECT_EQ(r.yMin(), 20);
    EXPECT_EQ(r.yMax(), 70);
    EXPECT_EQ(r.center(), (Vec2{60, 45}));
    EXPECT_TRUE(r.Contains(Vec2{10, 20}));    // min edges are inside
    EXPECT_FALSE(r.Contains(Vec2{110, 45}));  // max edges are outside
    EXPECT_FALSE(r.Contains(Vec2{60, 70}));
    EXPECT_FALSE(r.Contains(Vec2{9.9f, 45}));
    // A rectangle with a negative width still covers its area.
    const Rect flipped{110, 20, -100, 50};
    EXPECT_EQ(flipped.xMin(), 10);
    EXPECT_TRUE(flipped.Contains(Vec2{50, 30}));

    EXPECT_TRUE(r.Overlaps(Rect{100, 60, 50, 50}));
    EXPECT_FALSE(r.Overlaps(Rect{110, 20, 10, 10}));  // touching edges only
    EXPECT_TRUE(r.Overlaps(Rect{0, 0, 500, 500}));    // containing
    EXPECT_TRUE(r.Overlaps(flipped));
    // MinMax takes two corners, not a size: the width is 4 - 1 = 3 and the height 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMax(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
}

TEST(Bounds, ContainsEncapsulateIntersects) {
    // The second vector is the half size: y runs from 1 - 1 = 0 to 1 + 1 = 2.
    Bounds b{Vec3{0, 1, 0}, Vec3{1, 1, 1}};
    EXPECT_EQ(b.min(), (Vec3{-1, 0, -1}));
    EXPECT_EQ(b.max(), (Vec3{1, 2, 1}));
    EXPECT_TRUE(b.Contains(Vec3{1, 2, 1}));  // faces count
    EXPECT_FALSE(b.Contains(Vec3{0, 2.01f, 0}));

    b.Encapsulate(Vec3{3, -1, 0});
    EXPECT_EQ(b.min(), (Vec3{-1, -1, -1}));
    EXPECT_EQ(b.max(), (Vec3{3, 2, 1}));
    b.Encapsulate(Bounds{Vec3{0, 0, 5}, Vec3{0.5f, 0.5f, 0.5f}});
    EXPECT_EQ(b.max(), (Vec3{3, 2, 5.5f}));

    const Bounds unit{Vec3::Zero(), Vec3{1, 1, 1}};
    EXPECT_TRUE(unit.Intersects(Bounds{Vec3{2, 0, 0}, Vec3{1, 1, 1}}));  // touching
    EXPECT_FALSE(unit.Intersects(Bounds{Vec3{2.1f, 0, 0}, Vec3{1, 1, 1}}));
    EXPECT_FALSE(unit.Intersects(Bounds{Vec3{0, 0, -3}, Vec3{1, 1, 1}}));
    EXPECT_EQ(unit.ClosestPoint(Vec3{5, 0.5f, -7}), (Vec3{1, 0.5f, -1}));
    // Only x lies outside, by 3 - 1 = 2, and 2 squared is 4.
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vec3{3, 0, 0}), 4.0f);
}

TEST(Bounds, IntersectRay) {
    const Bounds box{Vec3{0, 0, 10}, Vec3{1, 1, 1}};
    float d = -1;
    EXPECT_TRUE(box.IntersectRay(Ray(Vec3::Zero(), Vec3::Forward()), d));
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_TRUE(box.IntersectRay(Ray(Vec3{0, 0, 10}, Vec3::Right()), d));  // from inside
    EXPECT_FLOAT_EQ(d, 0.0f);
    EXPECT_FALSE(box.IntersectRay(Ray(Vec3::Zero(), Vec3::Back()), d));
    EXPECT_FALSE(box.IntersectRay(Ray(Vec3{0, 2, 0}, Vec3::Forward()), d));  // parallel, outside the slab
    // The ray meets the box at its edge x = 1, z = 9, four units along each axis, hence 4 *
    // sqrt(2).
    EXPECT_TRUE(box.IntersectRay(Ray(Vec3{5, 0, 5}, Vec3{-1, 0, 1}), d));
    EXPECT_NEAR(d, 4.0f * std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace sb
