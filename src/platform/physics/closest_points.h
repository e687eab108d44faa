#pragma once

// Closest-point geometry shared by the overlap tests, the queries and the contact manifolds.
// Boxes are given as a centre, a rotation and half extents along the rotated axes.

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace sb {

/// The nearest points of two closest features: `first` on the first one, `second` on the second.
/// For segments `s` and `t` give where along each (0 at its start, 1 at its end) the points lie.
struct ClosestPair {
    Vec3 first;
    Vec3 second;
    float s = 0;
    float t = 0;
    float sqrDistance = 0;
};

/// The point of segment ab nearest p; `t` (if given) receives where along ab it lies, 0 at a.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b, float* t = nullptr);
/// Squared distance from p to segment ab.
float SqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b);

/// The nearest points of segments p1q1 and p2q2 (either may be a single point).
ClosestPair ClosestPointsOfSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2);

/// The point of a box nearest p: p itself when it lies inside.
Vec3 ClosestPointOnBox(Vec3 p, Vec3 center, Quat rotation, Vec3 halfExtents);
/// The point on the surface of a box nearest p, and the outward face normal there. For a point
/// inside, that is the nearest face; for one outside, the same as ClosestPointOnBox.
Vec3 ClosestPointOnBoxSurface(Vec3 p, Vec3 center, Quat rotation, Vec3 halfExtents, Vec3* normal = nullptr);

/// The nearest points of segment ab (first) and a box (second). When the segment passes through
/// the box the distance is 0 and both points are where the segment first lies inside it.
ClosestPair ClosestPointsSegmentBox(Vec3 a, Vec3 b, Vec3 center, Quat rotation, Vec3 halfExtents);

/// One of the 12 edges (index 0 to 11) of a box centred at the origin, from `from` to `to`.
inline void BoxEdge(Vec3 halfExtents, int index, Vec3& from, Vec3& to) {
    const int axis = index / 4, corner = index % 4;
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    from[u] = to[u] = (corner & 1) ? halfExtents[u] : -halfExtents[u];
    from[v] = to[v] = (corner & 2) ? halfExtents[v] : -halfExtents[v];
    from[axis] = -halfExtents[axis];
    to[axis] = halfExtents[axis];
}

/// True when two boxes overlap (touching counts), by separating axes.
bool BoxesOverlap(Vec3 centerA, Quat rotationA, Vec3 halfA, Vec3 centerB, Quat rotationB, Vec3 halfB);

/// The three axes of a rotation (its matrix columns): right, up, forward.
struct Axes {
    Vec3 x, y, z;
};
Axes AxesOf(Quat rotation);

}  // namespace sb
