#pragma once

#include "platform/scene/world.h"

namespace sb {

class Body;
class PhysicsWorld;

/// Moves the world's dynamic bodies: integration, contacts with friction, joints.
class Dynamics : public WorldSystem {
public:
    explicit Dynamics(World& world);

    /// One fixed step of `dt` seconds; volumes are found through `physics`. Writes the poses of the
    /// bodies it moved to their transforms.
    void Step(float dt, PhysicsWorld& physics);

    void Add(Body& body);
    void Remove(Body& body);
};

}  // namespace sb
