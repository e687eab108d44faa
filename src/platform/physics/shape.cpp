/*
 * Computes world bounds and yes-or-no overlap tests for boxes, spheres and capsules. Spheres and
 * capsules count as a point and a segment with a radius, so their tests compare a squared distance
 * with the reach. ShapesOverlap picks the test by kind and swaps the arguments where needed, so
 * each mixed pair has a single implementation.
 */
#include "platform/physics/shape.h"

#include <cmath>

#include "platform/physics/closest_points.h"

namespace sb {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 CapsuleStart(const WorldShape& c) { return c.center - c.axis * c.halfHeight; }
Vec3 CapsuleEnd(const WorldShape& c) { return c.center + c.axis * c.halfHeight; }

// Comparing squares avoids a square root, and the inclusive test makes shapes that just touch
// count as overlapping. The reach must not be negative, as squaring would hide its sign.
bool Within(float sqrDistance, float reach) { return sqrDistance <= reach * reach; }

// Squared distance from p to a box; exactly 0 inside, worked out in the box's own space.
float SqrPointBox(Vec3 p, const WorldShape& box) {
    // The conjugate undoes the box's unit rotation, leaving the box aligned with the axes around
    // the origin.
    const Vec3 local = box.rotation.Conjugate() * (p - box.center);
    const Vec3 h = box.halfExtents;
    // Per axis, how far the point lies beyond the face: with a half extent of 1, a local x of -3
    // gives 2 and 0.5 gives 0.
    const Vec3 out{std::fmax(std::fabs(local.x) - h.x, 0.0f), std::fmax(std::fabs(local.y) - h.y, 0.0f),
                   std::fmax(std::fabs(local.z) - h.z, 0.0f)};
    return SqrLength(out);
}

bool SphereOverlaps(const WorldShape& s, const WorldShape& other) {
    switch (other.kind) {
        case ShapeKind::Sphere: return Within(SqrLength(s.center - other.center), s.radius + other.radius);
        case ShapeKind::Capsule:
            return Within(SqrDistancePointSegment(s.center, CapsuleStart(other), CapsuleEnd(other)),
                          s.radius + other.radius);
        case ShapeKind::Box:
            // In the box's own space a centre inside is exactly 0 away, even for a sphere of no size.
            return Within(SqrPointBox(s.center, other), s.radius);
    }
    return false;
}

bool CapsuleOverlaps(const WorldShape& c, const WorldShape& other) {
    switch (other.kind) {
        case ShapeKind::Sphere: return SphereOverlaps(other, c);
        case ShapeKind::Capsule:
            return Within(
                ClosestPointsOfSegments(CapsuleStart(c), CapsuleEnd(c), CapsuleStart(other), CapsuleEnd(other))
                    .sqrDistance,
                c.radius + other.radius);
        case ShapeKind::Box: {
            // Cheap answers first: the middle or an end of the axis near enough, or the middle too far
            // for any of the axis to reach.
            const float middle = SqrPointBox(c.center, other);
            if (Within(middle, c.radius)) return true;
            // No point of the axis is further than halfHeight from the middle. With halfHeight 1
            // and radius 0.5, a middle 1.6 from the box leaves every axis point at least 0.6 away,
            // so nothing can touch.
            if (!Within(middle, c.halfHeight + c.radius)) return false;
            if (Within(SqrPointBox(CapsuleStart(c), other), c.radius) ||
                Within(SqrPointBox(CapsuleEnd(c), other), c.radius))
                return true;
            // The middle and both ends can all miss while a point between them passes close to an
            // edge or corner, so the whole segment has to be tested.
            return Within(
                ClosestPointsSegmentBox(CapsuleStart(c), CapsuleEnd(c), other.center, other.rotation, other.halfExtents)
                    .sqrDistance,
                c.radius);
        }
    }
    return false;
}

}  // namespace

Aabb WorldShape::Bounds() const {
    Vec3 reach;
    switch (kind) {
        case ShapeKind::Sphere: reach = {radius, radius, radius}; break;
        // The radius reaches equally far in every direction, so it is added after the segment's
        // own extent: an upright capsule with halfHeight 1 and radius 0.5 reaches 1.5 in y and 0.5
        // in x and z.
        case ShapeKind::Capsule: reach = Abs(axis) * halfHeight + Vec3{radius, radius, radius}; break;
        case ShapeKind::Box: {
            const Axes a = AxesOf(rotation);
            // Each turned box axis adds its absolute share to every world axis. A box with half
            // extents of 1 turned 45 degrees about z reaches 0.707 + 0.707, about 1.414, in x and
            // y.
            reach = Abs(a.x) * halfExtents.x + Abs(a.y) * halfExtents.y + Abs(a.z) * halfExtents.z;
            break;
        }
    }
    return {center - reach, center + reach};
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    switch (a.kind) {
        case ShapeKind::Sphere: return SphereOverlaps(a, b);
        case ShapeKind::Capsule: return CapsuleOverlaps(a, b);
        case ShapeKind::Box:
            if (b.kind == ShapeKind::Box)
                return BoxesOverlap(a.center, a.rotation, a.halfExtents, b.center, b.rotation, b.halfExtents);
            // Overlap does not depend on the order of the shapes, so the box goes second, where
            // both helpers have a case for it.
            return b.kind == ShapeKind::Sphere ? SphereOverlaps(b, a) : CapsuleOverlaps(b, a);
    }
    return false;
}

}  // namespace sb
