#pragma once

#include <cstdint>

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace sb {

/// An axis-aligned box in world space.
struct Aabb {
    Vec3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    /// True when `o` lies wholly inside this box.
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x && max.y >= o.max.y &&
               max.z >= o.max.z;
    }
    /// The smallest box holding both.
    Aabb Merged(const Aabb& o) const { return {Min(min, o.min), Max(max, o.max)}; }
    /// This box grown by `margin` on every side.
    Aabb Grown(float margin) const { return {min - Vec3{margin, margin, margin}, max + Vec3{margin, margin, margin}}; }
};

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

/// A volume's shape placed in the world, with the object's scale already applied.
/// Box: `halfExtents` along the rotated axes. Sphere: `radius`. Capsule: a segment from
/// center - axis * halfHeight to center + axis * halfHeight, swept by `radius` (axis is unit length).
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;
    float radius = 0;
    Vec3 axis{0, 1, 0};
    float halfHeight = 0;

    static WorldShape Box(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::Identity()) {
        WorldShape s;
        s.kind = ShapeKind::Box;
        s.center = center;
        s.halfExtents = halfExtents;
        s.rotation = rotation;
        return s;
    }
    static WorldShape Sphere(Vec3 center, float radius) {
        WorldShape s;
        s.center = center;
        s.radius = radius;
        return s;
    }
    /// `axis` need not be of unit length.
    static WorldShape Capsule(Vec3 center, Vec3 axis, float halfHeight, float radius) {
        WorldShape s;
        s.kind = ShapeKind::Capsule;
        s.center = center;
        s.axis = Normalized(axis);
        s.halfHeight = halfHeight;
        s.radius = radius;
        return s;
    }

    Aabb Bounds() const;
};

/// Where two solid shapes touch: `normal` points from the first shape to the second, `depth` is how
/// far they interpenetrate along it, and each point lies on the second shape's surface.
struct ContactManifold {
    static constexpr int kMaxPoints = 4;
    Vec3 normal;
    int count = 0;
    Vec3 points[kMaxPoints];
    float depths[kMaxPoints] = {};
};

/// True when the two shapes overlap (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
/// True when the shapes touch at some moment while each moves straight from its `before` to its `after`
/// placement (both at once, turning evenly), the ends included; however small and quick, the shapes
/// cannot pass each other unseen. Moves far longer than a step's worth (10 units, a teleport) count
/// only at their ends.
bool ShapesMeetAlong(const WorldShape& beforeA, const WorldShape& afterA, const WorldShape& beforeB,
                     const WorldShape& afterB);
/// Fills `out` and returns true when the shapes overlap.
bool Collide(const WorldShape& a, const WorldShape& b, ContactManifold& out);

}  // namespace sb
