#include "platform/physics/joint.h"

#include <cmath>

#include "platform/physics/body.h"
#include "platform/physics/dynamics.h"
#include "platform/physics/dynamics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"

namespace sb {

void Joint::OnEnable() {
    World& world = GetWorld();
    world.System<PhysicsWorld>();
    world.System<Dynamics>().Add(*this);
}

void Joint::OnDisable() {
    if (rest_.dynamics) rest_.dynamics->Remove(*this);
}

namespace {
// Per second, on the motion of joined bodies against each other: limbs stop flailing soon after a
// fall, and a dead body's dangling arm does not swing on for seconds, keeping it awake to crawl.
constexpr float kJointDamping = 8;
}  // namespace

void DampJoint(const Joint& joint, SolverBody* own, SolverBody* connected, float h) {
    const float share = std::fmin(1.0f, kJointDamping * h);
    const Vec3 relative = own->w - (connected ? connected->w : Vec3{});
    ChangeSpin(own, connected, relative * -share);
    // Slowing the spin alone hardly slows a limb swinging about the joint: held at the joint's point,
    // it turns the lost spin back into swing. So the limb's centre is slowed against the point of the
    // other body it passes, too; between two bodies that push is equal and opposite, so it leaves the
    // flight of a figure as a whole alone.
    const Vec3 across = connected ? own->x - connected->x : Vec3{};
    const Vec3 drift = own->v - (connected ? connected->VelocityAt(across) : Vec3{});
    ChangeVelocity(own, {}, connected, across, drift * -share);
    // The joint's point pushes back, so the slowing turns the whole limb, not only its spin about its
    // own centre (which the next sub-step would undo).
    const Joint::Rest& rest = joint.rest_;
    const Vec3 ra = own->q * (rest.anchorOwn - own->centerOfMass);
    const Vec3 rb = connected ? connected->q * (rest.anchorConnected - connected->centerOfMass) : Vec3{};
    const Vec3 apart = own->VelocityAt(ra) - (connected ? connected->VelocityAt(rb) : Vec3{});
    ChangeVelocity(own, ra, connected, rb, -apart);
}

void SolveJoint(const Joint& joint, SolverBody* own, SolverBody* connected, float h) {
    const Joint::Rest& rest = joint.rest_;
    const Quat ownQ = own->q;
    const Quat otherQ = connected ? connected->q : Quat::Identity();

    // The anchors meet.
    const Vec3 ra = ownQ * (rest.anchorOwn - own->centerOfMass);
    const Vec3 rb = connected ? otherQ * (rest.anchorConnected - connected->centerOfMass) : Vec3{};
    const Vec3 pa = own->x + ra;
    const Vec3 pb = connected ? connected->x + rb : rest.anchorConnected;
    CorrectPosition(own, ra, connected, rb, pa - pb, 0, h);

    const float lo = joint.minAngle * kDeg2Rad, hi = joint.maxAngle * kDeg2Rad;
    const Vec3 a1 = own->q * rest.axisOwn;
    const Vec3 a2 = connected ? connected->q * rest.axisConnected : rest.axisConnected;
    if (joint.kind == Joint::Kind::Hinge) {
        // The axes stay together; the turn about them stays within the limits.
        CorrectRotation(own, connected, Cross(a1, a2), 0, h);
        const Vec3 n = own->q * rest.axisOwn;
        const Vec3 b1 = own->q * rest.normalOwn;
        const Vec3 b2 = connected ? connected->q * rest.normalConnected : rest.normalConnected;
        if (lo > -kPi || hi < kPi) {
            LimitAngle(own, connected, n, b1, b2, lo, hi, h);
            // Stopping at a limit under a hard spin tips the axes a little: bring them together again.
            const Vec3 c1 = own->q * rest.axisOwn;
            const Vec3 c2 = connected ? connected->q * rest.axisConnected : rest.axisConnected;
            CorrectRotation(own, connected, Cross(c1, c2), 0, h);
        }
        return;
    }

    // Ball: the axis swings within its cone...
    const float swing = joint.swingLimit * kDeg2Rad;
    if (swing < kPi) {
        const Vec3 across = Cross(a1, a2);
        if (SqrLength(across) > 1e-12f) LimitAngle(own, connected, Normalized(across), a1, a2, -swing, swing, h);
    }
    // ...and twists about it within its limits, measured about the halfway axis.
    if (lo > -kPi || hi < kPi) {
        const Vec3 t1 = own->q * rest.axisOwn;
        const Vec3 t2 = connected ? connected->q * rest.axisConnected : rest.axisConnected;
        const Vec3 n = Normalized(t1 + t2);
        if (n == Vec3::Zero()) return;
        const Vec3 b1 = own->q * rest.normalOwn;
        const Vec3 b2 = connected ? connected->q * rest.normalConnected : rest.normalConnected;
        const Vec3 n1 = Normalized(b1 - n * Dot(n, b1)), n2 = Normalized(b2 - n * Dot(n, b2));
        if (n1 == Vec3::Zero() || n2 == Vec3::Zero()) return;
        LimitAngle(own, connected, n, n1, n2, lo, hi, h);
    }
}

}  // namespace sb
