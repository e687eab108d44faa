#pragma once

// Position-based corrections on rigid bodies: a constraint moves the points it joins by a
// displacement shared out by how easily each body moves and turns there.

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/physics/mass.h"

namespace sb {

/// A body as the solver moves it: its centre of mass, rotation and velocities. An immovable body (a
/// kinematic one) has no inverse mass and no inverse inertia.
struct SolverBody {
    Vec3 x;
    Quat q;
    Vec3 previousX;  // at the start of the current sub-step
    Quat previousQ;
    Vec3 v, w;
    float inverseMass = 0;
    Mat3 inverseInertia = Mat3::Zero();       // in the body's own axes
    Mat3 worldInverseInertia = Mat3::Zero();  // turned as the body was at the start of the sub-step
    Vec3 centerOfMass;                        // from the body's origin, in its own axes

    bool Movable() const { return inverseMass > 0; }
    /// Turns the inverse inertia into world axes for the body's rotation now; the corrections of a
    /// sub-step use it as it is at the sub-step's start, which is close enough and much cheaper.
    void UpdateWorldInertia() { worldInverseInertia = RotatedInertia(inverseInertia, q); }
    Vec3 TurnFor(Vec3 angular) const { return worldInverseInertia * angular; }
    /// How far a unit push along `n` at offset `r` from the centre moves that point.
    float InverseMassAt(Vec3 r, Vec3 n) const {
        const Vec3 rn = Cross(r, n);
        return inverseMass + Dot(rn, TurnFor(rn));
    }
    float InverseInertiaAbout(Vec3 n) const { return Dot(n, TurnFor(n)); }
    /// Turns by a small rotation vector (radians about world axes).
    void Rotate(Vec3 rotation) {
        const Quat dq{rotation.x, rotation.y, rotation.z, 0};
        const Quat r = dq * q;
        q = Quat{q.x + 0.5f * r.x, q.y + 0.5f * r.y, q.z + 0.5f * r.z, q.w + 0.5f * r.w}.Normalized();
    }
    /// A world point fixed to the body, given from its centre in its own axes, now and a sub-step ago.
    Vec3 PointNow(Vec3 local) const { return x + q * local; }
    Vec3 PointBefore(Vec3 local) const { return previousX + previousQ * local; }
    Vec3 VelocityAt(Vec3 r) const { return v + Cross(w, r); }
};

/// Moves the point of `a` at offset `ra` and the point of `b` at offset `rb` (either body may be
/// null: the world) so that their difference (a's point minus b's) shrinks by `error`. Returns the
/// size of the positional impulse given. `compliance` 0 makes the constraint rigid.
float CorrectPosition(SolverBody* a, Vec3 ra, SolverBody* b, Vec3 rb, Vec3 error, float compliance, float h);
/// Turns `a` by `rotation` (radians about world axes) and `b` back, in shares by their inertia, so
/// that a direction fixed to a and one fixed to b come together.
void CorrectRotation(SolverBody* a, SolverBody* b, Vec3 rotation, float compliance, float h);
/// Changes the velocity of a's point less b's by `change`, with an impulse at the two offsets.
void ChangeVelocity(SolverBody* a, Vec3 ra, SolverBody* b, Vec3 rb, Vec3 change);
/// Changes a's angular velocity less b's by `change`, in shares by their inertia.
void ChangeSpin(SolverBody* a, SolverBody* b, Vec3 change);
/// Keeps the angle from `n1` (fixed to a) to `n2` (fixed to b) about axis `n` within [lo, hi] radians.
void LimitAngle(SolverBody* a, SolverBody* b, Vec3 n, Vec3 n1, Vec3 n2, float lo, float hi, float h);

}  // namespace sb
