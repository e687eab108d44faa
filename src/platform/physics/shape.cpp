#include "platform/physics/shape.h"

#include <cmath>

#include "platform/physics/closest_points.h"

namespace sb {

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vec3 CapsuleStart(const WorldShape& c) { return c.center - c.axis * c.halfHeight; }
Vec3 CapsuleEnd(const WorldShape& c) { return c.center + c.axis * c.halfHeight; }

bool Within(float sqrDistance, float reach) { return sqrDistance <= reach * reach; }

// Squared distance from p to a box; exactly 0 inside, worked out in the box's own space.
float SqrPointBox(Vec3 p, const WorldShape& box) {
    const Vec3 local = box.rotation.Conjugate() * (p - box.center);
    const Vec3 h = box.halfExtents;
    const Vec3 out{std::fmax(std::fabs(local.x) - h.x, 0.0f), std::fmax(std::fabs(local.y) - h.y, 0.0f),
                   std::fmax(std::fabs(local.z) - h.z, 0.0f)};
    return SqrLength(out);
}

bool SphereOverlaps(const WorldShape& s, const WorldShape& other) {
    switch (other.kind) {
        case ShapeKind::Sphere:
            return Within(SqrLength(s.center - other.center), s.radius + other.radius);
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
        case ShapeKind::Sphere:
            return SphereOverlaps(other, c);
        case ShapeKind::Capsule:
            return Within(
                ClosestPointsOfSegments(CapsuleStart(c), CapsuleEnd(c), CapsuleStart(other), CapsuleEnd(other)).sqrDistance,
                c.radius + other.radius);
        case ShapeKind::Box: {
            // Cheap answers first: the middle or an end of the axis near enough, or the middle too far
            // for any of the axis to reach.
            const float middle = SqrPointBox(c.center, other);
            if (Within(middle, c.radius)) return true;
            if (!Within(middle, c.halfHeight + c.radius)) return false;
            if (Within(SqrPointBox(CapsuleStart(c), other), c.radius) || Within(SqrPointBox(CapsuleEnd(c), other), c.radius))
                return true;
            return Within(ClosestPointsSegmentBox(CapsuleStart(c), CapsuleEnd(c), other.center, other.rotation,
                                                  other.halfExtents)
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
        case ShapeKind::Sphere:
            reach = {radius, radius, radius};
            break;
        case ShapeKind::Capsule:
            reach = Abs(axis) * halfHeight + Vec3{radius, radius, radius};
            break;
        case ShapeKind::Box: {
            const Axes a = AxesOf(rotation);
            reach = Abs(a.x) * halfExtents.x + Abs(a.y) * halfExtents.y + Abs(a.z) * halfExtents.z;
            break;
        }
    }
    return {center - reach, center + reach};
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    switch (a.kind) {
        case ShapeKind::Sphere:
            return SphereOverlaps(a, b);
        case ShapeKind::Capsule:
            return CapsuleOverlaps(a, b);
        case ShapeKind::Box:
            if (b.kind == ShapeKind::Box)
                return BoxesOverlap(a.center, a.rotation, a.halfExtents, b.center, b.rotation, b.halfExtents);
            return b.kind == ShapeKind::Sphere ? SphereOverlaps(b, a) : CapsuleOverlaps(b, a);
    }
    return false;
}

}  // namespace sb

namespace sb {

namespace {

// Half the shape's least thickness: how far apart samples along a move can be without stepping over it.
float HalfThickness(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Sphere:
        case ShapeKind::Capsule:
            return s.radius;
        case ShapeKind::Box: {
            const Vec3 h = s.halfExtents;
            return h.x < h.y ? (h.x < h.z ? h.x : h.z) : (h.y < h.z ? h.y : h.z);
        }
    }
    return 0;
}

WorldShape Between(const WorldShape& a, const WorldShape& b, float t) {
    WorldShape s = b;
    s.center = LerpUnclamped(a.center, b.center, t);
    // Rotations blend along the shorter way; a step turns little, so a normalised blend is enough.
    const float sign = Dot(a.rotation, b.rotation) < 0 ? -1.0f : 1.0f;
    const Quat blend{a.rotation.x * sign + (b.rotation.x - a.rotation.x * sign) * t,
                     a.rotation.y * sign + (b.rotation.y - a.rotation.y * sign) * t,
                     a.rotation.z * sign + (b.rotation.z - a.rotation.z * sign) * t,
                     a.rotation.w * sign + (b.rotation.w - a.rotation.w * sign) * t};
    s.rotation = blend.Normalized();
    const Vec3 axis = Normalized(LerpUnclamped(a.axis, b.axis, t));
    if (SqrLength(axis) > 0) s.axis = axis;
    return s;
}

// Longer moves within one step are teleports (a respawn, a placement), not travel.
constexpr float kLongestSweep = 10;
constexpr int kMostSamples = 64;

}  // namespace

bool ShapesMeetAlong(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                     const WorldShape& afterB) {
    if (ShapesOverlap(afterA, afterB) || ShapesOverlap(beforeA, beforeB)) return true;
    const Vec3 relative = (afterA.center - beforeA.center) - (afterB.center - beforeB.center);
    const float travel = Length(relative);
    if (!(travel <= kLongestSweep)) return false;
    const float spacing = std::fmax(HalfThickness(afterA) + HalfThickness(afterB), 1e-3f);
    const float wanted = std::ceil(travel / spacing);
    const int samples = wanted < kMostSamples ? static_cast<int>(wanted) : kMostSamples;
    for (int i = 1; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        if (ShapesOverlap(Between(beforeA, afterA, t), Between(beforeB, afterB, t))) return true;
    }
    return false;
}

}  // namespace sb
