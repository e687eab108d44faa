/*
 * Turns a volume's authored sizes and its transform into the world-space shape that physics works
 * with, and registers the volume with the physics world while it is enabled. `ComputeShape` places
 * the centre and hands rotation and scale to the `ShapeAt` of the concrete kind. Unusable sizes
 * are replaced rather than refused, and reported once per volume.
 */
#include "platform/physics/volume.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

// A size the shape can use: NaN and infinity become 0, a negative value its magnitude (the same shape
// as a mirrored one). `bad` is set when the value had to change other than by its sign.
float Usable(float v, bool& bad) {
    // `bad` is only ever set, never cleared, so one flag can gather the result of several calls.
    if (!std::isfinite(v)) {
        bad = true;
        return 0;
    }
    return std::fabs(v);
}

float Largest(float a, float b) { return a > b ? a : b; }

}  // namespace

Body* Volume::AttachedBody() const {
    // The search starts at the volume's own object and climbs, so the nearest body wins.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Body* body = t->Owner().GetComponent<Body>()) return body;
    return nullptr;
}

const WorldShape& Volume::Shape() const {
    if (registration_.physics) return registration_.physics->ShapeOf(registration_.index);
    // While unregistered, the shape is worked out afresh on each call into one member, so a
    // reference from an earlier call sees the new values.
    unregisteredShape_ = ComputeShape();
    return unregisteredShape_;
}

void Volume::OnEnable() { GetWorld().System<PhysicsWorld>().Add(*this); }

void Volume::OnDisable() {
    if (registration_.physics) registration_.physics->Remove(*this);
}

WorldShape Volume::ComputeShape() const {
    const Transform& t = GetTransform();
    return ShapeAt(t.TransformPoint(center), t.Rotation(), t.LossyScale());
}

void Volume::ReportBadSize(const char* what) const {
    if (warned_) return;
    warned_ = true;
    Log("physics: the volume on '" + Owner().Name() + "' has an unusable " + what +
        " (a size that is not finite counts as 0, a capsule direction outside 0 to 2 as 1)");
}

WorldShape BoxVolume::ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const {
    bool bad = false;
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = worldCenter;
    s.rotation = rotation;
    s.halfExtents = {Usable(size.x * scale.x, bad) * 0.5f, Usable(size.y * scale.y, bad) * 0.5f,
                     Usable(size.z * scale.z, bad) * 0.5f};
    if (bad) ReportBadSize("size or scale");
    return s;
}

WorldShape SphereVolume::ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const {
    bool bad = false;
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = worldCenter;
    s.rotation = rotation;
    // A sphere can't stretch, so the largest axis scale sets its size: radius 0.5 under scale (1,
    // -4, 2) gives 2.
    const float largest = Largest(Usable(scale.x, bad), Largest(Usable(scale.y, bad), Usable(scale.z, bad)));
    s.radius = Usable(radius, bad) * largest;
    if (bad) ReportBadSize("radius or scale");
    return s;
}

WorldShape CapsuleVolume::ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const {
    bool bad = false;
    int axis = direction;
    if (axis < 0 || axis > 2) {
        bad = true;
        axis = 1;
    }
    const float along = Usable(scale[axis], bad);
    // The other two axes, wrapping round: for axis 1 they are 2 and 0. The larger keeps the
    // cross-section round.
    const float across = Largest(Usable(scale[(axis + 1) % 3], bad), Usable(scale[(axis + 2) % 3], bad));
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = worldCenter;
    s.rotation = rotation;
    s.radius = Usable(radius, bad) * across;
    // The height counts both caps; a capsule shorter than its width is a sphere.
    const float half = Usable(height, bad) * along * 0.5f - s.radius;
    // This is half the inner segment, without caps. Height 2 and radius 0.5 under scale (1, 3, 1)
    // along y give 3 - 0.5 = 2.5; a negative result becomes 0, leaving both caps on one centre.
    s.halfHeight = half > 0 ? half : 0;
    Vec3 local;
    local[axis] = 1;
    s.axis = rotation * local;
    if (bad) ReportBadSize("radius, height, direction or scale");
    return s;
}

}  // namespace sb
