#pragma once

#include "platform/core/vec.h"
#include "platform/physics/shape.h"
#include "platform/scene/component.h"

namespace sb {

class Body;

/// A collision volume on a scene object: it moves with the object's transform and takes the object's
/// layer and tag. A trigger volume only reports contacts; a solid one also stops dynamic bodies.
/// Disabling it (or deactivating its object) takes it out of every contact and query.
class Volume : public Component {
public:
    Vec3 center;
    bool isTrigger = false;

    /// The body this volume belongs to: one on its object, else the nearest on its ancestors; or null.
    Body* AttachedBody() const;
    /// The shape in the world as of the last fixed step (or the last query).
    const WorldShape& Shape() const;
    /// The shape where the transform is now.
    virtual WorldShape ComputeShape() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class BoxVolume : public ComponentOf<BoxVolume, Volume> {
public:
    Vec3 size{1, 1, 1};
    WorldShape ComputeShape() const override;
};

class SphereVolume : public ComponentOf<SphereVolume, Volume> {
public:
    float radius = 0.5f;
    WorldShape ComputeShape() const override;
};

class CapsuleVolume : public ComponentOf<CapsuleVolume, Volume> {
public:
    float radius = 0.5f;
    float height = 2;
    /// The axis of the capsule in the object's own space: 0 x, 1 y, 2 z.
    int direction = 1;
    WorldShape ComputeShape() const override;
};

}  // namespace sb
