#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace sb {

/// An axis-aligned box in world space.
struct Aabb {
    Vec3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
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
/// Fills `out` and returns true when the shapes overlap.
bool Collide(const WorldShape& a, const WorldShape& b, ContactManifold& out);

}  // namespace sb
