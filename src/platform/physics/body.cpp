/*
 * Ties a body to the world's dynamics and turns impulses into changes of velocity. Mass properties
 * are worked out afresh from the body's own volumes at each request, in the body's local frame,
 * and then placed in the world with the pose the solver holds. Both impulse methods compute the
 * new velocities first and store them only if they are finite, so a refused impulse leaves the
 * body as it was.
 */
#include "platform/physics/body.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/physics/body_volumes.h"
#include "platform/physics/dynamics.h"
#include "platform/physics/mass.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/solver_tuning.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void Body::OnEnable() {
    World& world = GetWorld();
    // The collision side's fixed-step hook runs the dynamics; it keeps which volumes belong to which body.
    world.System<PhysicsWorld>().BodiesChanged();
    world.System<Dynamics>().Add(*this);
}

void Body::OnDisable() {
    if (state_.dynamics) state_.dynamics->Remove(*this);
    // Looked up with FindSystem and tested, since the world may have no such system at this point.
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->BodiesChanged();
}

void Body::OnDestroy() {
    if (PhysicsWorld* physics = GetWorld().FindSystem<PhysicsWorld>()) physics->BodiesChanged();
}

float Body::UsableMass() {
    // A mass of 0, -2, NaN or infinity falls through to 1. The field itself is left alone, so a
    // corrected value counts from the next call, while the flag keeps the log to one line.
    if (mass > 0 && std::isfinite(mass)) return mass;
    if (!state_.warnedMass) {
        state_.warnedMass = true;
        Log("Body on '" + Owner().Name() + "': mass " + std::to_string(mass) + " is not a positive number; using 1");
    }
    return 1;
}

float Body::UsableDrag(float value, const char* name) {
    if (value >= 0 && std::isfinite(value)) return value;
    // One flag serves whichever drag is passed, so the log names the first bad one.
    if (!state_.warnedDrag) {
        state_.warnedDrag = true;
        Log("Body on '" + Owner().Name() + "': " + name + " " + std::to_string(value) +
            " is not zero or more; using 0");
    }
    return 0;
}

MassProperties Body::MassNow() {
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    MassBuilder builder;
    // Shapes are taken relative to the same transform that places them, so the result does not
    // depend on whether that pose is interpolated.
    ForEachOwnVolume(*this, [&](Volume& v) { builder.Add(ShapeToLocal(v.ComputeShape(), position, rotation)); });
    return builder.Finish(UsableMass());
}

Vec3 Body::WorldCenterOfMass() const {
    const Transform& t = GetTransform();
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    MassBuilder builder;
    ForEachOwnVolume(*this, [&](Volume& v) { builder.Add(ShapeToLocal(v.ComputeShape(), position, rotation)); });
    // The centre does not depend on the total mass, so 1 will do and no mass warning can arise
    // here.
    return position + rotation * builder.Finish(1).centerOfMass;
}

// Gives the solver's pose only while the transform still equals, exactly, the one last shown. A
// transform that was moved since then wins.
void Body::SimulatedPose(Vec3& position, Quat& rotation) const {
    const Transform& t = GetTransform();
    position = t.Position();
    rotation = t.Rotation();
    // Between steps an interpolated body shows an older pose than the one the solver holds.
    if (state_.dynamics && state_.hasPose && !state_.wasKinematic && position == state_.shownPosition &&
        rotation == state_.shownRotation) {
        position = state_.position;
        rotation = state_.rotation;
    }
}

void Body::WarnSpeed() {
    if (state_.warnedSpeed) return;
    state_.warnedSpeed = true;
    Log("Body on '" + Owner().Name() + "': pushed past " + std::to_string(static_cast<int>(kMaxSpeed)) +
        " units a second, the fastest a body goes; held to that");
}

void Body::AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint) {
    if (!Finite(impulse) || !Finite(worldPoint)) {
        Log("Body on '" + Owner().Name() + "': an impulse or its point is not a finite vector; ignored");
        return;
    }
    if (isKinematic) return;  // a kinematic body goes only where its transform is put
    const MassProperties m = MassNow();
    Vec3 position;
    Quat rotation;
    SimulatedPose(position, rotation);
    const Vec3 center = position + rotation * m.centerOfMass;
    // With an inverse mass of 0.5, an impulse of 10 adds 5 units a second. The spin comes from the
    // arm about the centre of mass: an arm of (1, 0, 0) and an impulse of (0, 2, 0) give a torque
    // impulse of (0, 0, 2).
    const Vec3 v = velocity + impulse * m.inverseMass;
    const Vec3 w =
        angularVelocity + ApplyInverseInertia(m.inverseInertia, rotation, Cross(worldPoint - center, impulse));
    if (!Finite(v) || !Finite(w)) {
        Log("Body on '" + Owner().Name() + "': an impulse too large to reckon with; ignored");
        return;
    }
    // An absurd blow sends the body off as fast as a body goes, and no faster (the step holds its
    // spin to the fastest a body turns).
    velocity = v;
    angularVelocity = w;
    if (SqrLength(velocity) > kMaxSpeed * kMaxSpeed) {
        velocity = HeldTo(velocity, kMaxSpeed);
        WarnSpeed();
    }
}

// The torque is given in the body's own axes, and only the resulting change of spin is rotated
// into the world. The linear velocity is not touched.
void Body::AddRelativeTorqueImpulse(Vec3 torque) {
    if (!Finite(torque)) {
        Log("Body on '" + Owner().Name() + "': a torque impulse is not a finite vector; ignored");
        return;
    }
    if (isKinematic) return;
    const MassProperties m = MassNow();
    // In the body's own axes the world inverse inertia is just the local one.
    Vec3 position;
    Quat rotation;
    SimulatedPose(position, rotation);
    const Vec3 w = angularVelocity + rotation * (m.inverseInertia * torque);
    if (!Finite(w)) {
        Log("Body on '" + Owner().Name() + "': a torque impulse too large to reckon with; ignored");
        return;
    }
    angularVelocity = w;
}

}  // namespace sb
