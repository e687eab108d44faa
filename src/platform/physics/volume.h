#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/physics/shape.h"
#include "platform/scene/component.h"

namespace sb {

class Body;
class PhysicsWorld;

/// A collision volume on a scene object: it moves with the object's transform and takes the object's
/// layer and tag. A trigger volume only reports contacts; a solid one also stops dynamic bodies. A
/// contact needs a body on one side (see AttachedBody): two volumes without one never meet.
/// Disabling it (or deactivating its object) takes it out of every contact and query, and so does a
/// pose that is not finite (logged once): it meets nothing until it is put somewhere again.
class Volume : public Component {
public:
    Vec3 center;
    bool isTrigger = false;

    /// The body this volume belongs to: one on its object, else the nearest on its ancestors; or null.
    Body* AttachedBody() const;
    /// The shape in the world as of the last fixed step (or the last query). The reference lasts until
    /// the next volume is enabled.
    const WorldShape& Shape() const;
    /// The shape where the transform is now.
    WorldShape ComputeShape() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The shape for the volume's centre in the world and its object's world rotation and lossy scale.
    virtual WorldShape ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const = 0;
    /// Logs, once for this volume, that one of its sizes could not be used as it is.
    void ReportBadSize(const char* what) const;

private:
    friend class PhysicsWorld;
    // Where the world's physics keeps this volume. A copy (a spawned volume) starts unregistered.
    struct Registration {
        PhysicsWorld* physics = nullptr;
        int index = -1;
        Registration() = default;
        Registration(const Registration&) {}
        Registration& operator=(const Registration&) { return *this; }
    };
    Registration registration_;
    mutable WorldShape unregisteredShape_;
    mutable bool warned_ = false;  // bad sizes are logged once per volume, not every step
    bool warnedPose_ = false;      // and so is a pose that is not finite
};

class BoxVolume : public ComponentOf<BoxVolume, Volume> {
public:
    Vec3 size{1, 1, 1};

protected:
    WorldShape ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const override;
};

class SphereVolume : public ComponentOf<SphereVolume, Volume> {
public:
    float radius = 0.5f;

protected:
    WorldShape ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const override;
};

class CapsuleVolume : public ComponentOf<CapsuleVolume, Volume> {
public:
    float radius = 0.5f;
    float height = 2;
    /// The axis of the capsule in the object's own space: 0 x, 1 y, 2 z.
    int direction = 1;

protected:
    WorldShape ShapeAt(Vec3 worldCenter, Quat rotation, Vec3 scale) const override;
};

}  // namespace sb
