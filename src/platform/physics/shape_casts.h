#pragma once

// Rays and moving spheres against one placed shape: the geometry under the world's queries.

#include "platform/core/vec.h"
#include "platform/physics/shape.h"

namespace sb {

/// Where a cast first meets a shape: `distance` along the cast, the `point` of contact on the shape and
/// the shape's outward `normal` there. A cast that starts inside (or overlapping) meets the shape at
/// distance 0 with the normal facing back along the cast.
struct CastHit {
    float distance = 0;
    Vec3 point;
    Vec3 normal;
};

/// A ray from `origin` along the unit `direction`, up to `maxDistance`.
bool RayCastShape(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance, CastHit& hit);

/// A sphere of `radius` moved from `origin` along the unit `direction`, up to `maxDistance`. At the start
/// the point is the shape's point nearest the sphere's centre.
bool SphereCastShape(const WorldShape& shape, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                     CastHit& hit);

}  // namespace sb
