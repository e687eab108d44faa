#pragma once

#include "platform/core/vec.h"

/// What the hands and the player's death look for on a thrown blade: the projectile component,
/// which derives from its own sb::ComponentOf<...> and from this, found by
/// GetComponent<Projectile>().
class Projectile {
public:
    virtual ~Projectile() = default;
    /// Direction of flight, set by whoever spawns the blade; need not be of unit length.
    sb::Vec3 velocity;
    /// Sets the blade's body moving along `velocity` at the projectile's speed, at once.
    virtual void SetVelocity() = 0;
};
