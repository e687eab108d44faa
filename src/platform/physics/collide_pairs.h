#pragma once

// The manifold builders behind Collide, one per pair of shape kinds in a fixed order (the rounder
// shape first). Each follows Collide's rules: normal from the first shape to the second, points on
// the second shape's surface.

#include "platform/physics/shape.h"

namespace sb {

bool CollideSpheres(const WorldShape& a, const WorldShape& b, ContactManifold& out);
bool CollideSphereCapsule(const WorldShape& sphere, const WorldShape& capsule, ContactManifold& out);
bool CollideCapsules(const WorldShape& a, const WorldShape& b, ContactManifold& out);
bool CollideSphereBox(const WorldShape& sphere, const WorldShape& box, ContactManifold& out);
bool CollideCapsuleBox(const WorldShape& capsule, const WorldShape& box, ContactManifold& out);
bool CollideBoxes(const WorldShape& a, const WorldShape& b, ContactManifold& out);

/// Adds a point to the manifold; past the maximum it replaces the shallowest point if deeper.
void AddContactPoint(ContactManifold& out, Vec3 pointOnSecond, float depth);
/// Some unit vector at right angles to `v` (which need not be unit, but must not be zero).
Vec3 AnyPerpendicular(Vec3 v);

}  // namespace sb
