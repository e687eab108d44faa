#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"

namespace sb {

class Dynamics;
struct DynamicsState;
struct MassProperties;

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
    /// Units per second, world axes. The step holds it to 500, the fastest a body goes (logged once).
    Vec3 velocity;
    /// Radians per second about world axes. The step holds it to 50, the fastest a body turns.
    Vec3 angularVelocity;

    /// Adds `impulse` (mass times velocity) at a world point: a push and, off the centre, a turn. An
    /// impulse or point that is not finite, or an impulse so large that the velocities would not be, is
    /// ignored and logged; one that would send the body past 500 units a second leaves it at that.
    void AddImpulseAtPosition(Vec3 impulse, Vec3 worldPoint);
    /// Adds an angular impulse given in the body's own axes (ignored and logged if the spin would not
    /// be finite).
    void AddRelativeTorqueImpulse(Vec3 torque);
    /// The centre of mass in world space, from the volumes that belong to the body now.
    Vec3 WorldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Dynamics;
    friend int StepIndex(const DynamicsState& state, const Body& body);

    // What the fixed step keeps between steps. A copy (a spawned body) starts afresh.
    struct StepState {
        StepState() = default;
        StepState(const StepState&) {}
        StepState& operator=(const StepState&) { return *this; }
        Dynamics* dynamics = nullptr;
        int index = -1;
        bool hasPose = false;  // the pose below has been taken from the transform at least once
        bool wasKinematic = false;
        Vec3 position;  // the pose the last step left, of the object's origin
        Quat rotation;
        Vec3 previousPosition;  // the pose one step earlier, for interpolation
        Quat previousRotation;
        Vec3 shownPosition;  // the transform's world and local pose after we last wrote it
        Quat shownRotation;
        Vec3 shownLocalPosition;
        Quat shownLocalRotation;
        unsigned writePass = 0;  // the write pass that last moved this body's transform
        float stillFor = 0;      // seconds the body has barely moved
        bool asleep = false;     // at rest with everything it touches; not stepped until woken
        bool wake = false;       // something moving came near: wake at the next step
        // What a sleeping body lay on: it wakes when one of them goes or moves.
        struct Support {
            ObjectId volume;
            Vec3 center;
        };
        static constexpr int kMaxSupports = 6;
        Support supports[kMaxSupports];
        int supportCount = 0;
        bool warnedMass = false;
        bool warnedDrag = false;
        bool warnedPose = false;
        bool warnedSpeed = false;
    };
    StepState state_;

    /// The mass the step uses: `mass`, or 1 with a log line when it is not a positive number.
    float UsableMass();
    /// A drag the step uses: the value, or 0 with a log line when it is negative or not a number.
    float UsableDrag(float value, const char* name);
    /// Logs, once for this body, that its velocity was held to the fastest a body goes.
    void WarnSpeed();
    /// Mass, centre and inertia from the body's volumes, placed as its transform is now.
    MassProperties MassNow();
    /// Where the solver has the body: its transform's pose, unless it shows an interpolated one.
    void SimulatedPose(Vec3& position, Quat& rotation) const;
};

}  // namespace sb
