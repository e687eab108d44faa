#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

/// A physics body. Volumes on its object and on descendants without a body of their own belong to
/// it. A dynamic body is moved by the fixed step (gravity, velocity, contacts, joints); a kinematic one
/// goes where its transform is put and pushes dynamic ones aside.
class Body : public ComponentOf<Body> {
public:
    bool isKinematic = false;
    bool useGravity = true;
    /// Shows the body between fixed steps smoothly instead of in jumps.
    bool interpolate = false;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    /// Units per second, world axes.
    Vec3 velocity;
    /// Radians per second about world axes.
    Vec3 angularVelocity;

    /// Adds `impulse` (mass times velocity) at a world point: a push and, off the centre, a turn.
    void AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);
    /// Adds an angular impulse given in the body's own axes.
    void AddRelativeTorqueImpulse(Vec3 torque);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sb
