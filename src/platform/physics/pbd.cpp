/*
 * Splits a wanted change of position, rotation, velocity or spin between two bodies by how easily
 * each yields, a null body having weight 0. The four functions share one pattern: take the
 * change's size and unit direction, divide the size by the summed weights, and apply the resulting
 * impulse to the bodies with opposite signs. LimitAngle measures an angle and passes any excess to
 * CorrectRotation.
 */
#include "platform/physics/pbd.h"

#include <cmath>

#include "platform/core/portable_math.h"

namespace sb {

float CorrectPosition(SolverBody* a, Vec3 ra, SolverBody* b, Vec3 rb, Vec3 error, float compliance, float h) {
    const float c = Length(error);
    // Written as a negation so that a NaN length is refused too.
    if (!(c > 1e-9f)) return 0;
    const Vec3 n = error / c;
    const float wa = a ? a->InverseMassAt(ra, n) : 0;
    const float wb = b ? b->InverseMassAt(rb, n) : 0;
    const float alpha = compliance / (h * h);
    if (!(wa + wb + alpha > 0)) return 0;
    // With weights 1 and 3, compliance 0 and an error of 0.4, lambda is 0.1; with zero offsets a
    // moves back 0.1 and b forward 0.3.
    const float lambda = c / (wa + wb + alpha);
    const Vec3 p = n * lambda;
    if (a && a->Movable()) {
        a->x -= p * a->inverseMass;
        a->Rotate(-a->TurnFor(Cross(ra, p)));
    }
    if (b && b->Movable()) {
        b->x += p * b->inverseMass;
        b->Rotate(b->TurnFor(Cross(rb, p)));
    }
    return lambda;
}

void CorrectRotation(SolverBody* a, SolverBody* b, Vec3 rotation, float compliance, float h) {
    const float theta = Length(rotation);
    if (!(theta > 1e-9f)) return;
    const Vec3 n = rotation / theta;
    const float wa = a ? a->InverseInertiaAbout(n) : 0;
    const float wb = b ? b->InverseInertiaAbout(n) : 0;
    const float alpha = compliance / (h * h);
    if (!(wa + wb + alpha > 0)) return;
    const Vec3 p = n * (theta / (wa + wb + alpha));
    // The signs are the reverse of CorrectPosition: here a turns along the given rotation and b
    // against it.
    if (a && a->Movable()) a->Rotate(a->TurnFor(p));
    if (b && b->Movable()) b->Rotate(-b->TurnFor(p));
}

void ChangeVelocity(SolverBody* a, Vec3 ra, SolverBody* b, Vec3 rb, Vec3 change) {
    const float size = Length(change);
    if (!(size > 1e-9f)) return;
    const Vec3 n = change / size;
    const float wa = a ? a->InverseMassAt(ra, n) : 0;
    const float wb = b ? b->InverseMassAt(rb, n) : 0;
    if (!(wa + wb > 0)) return;
    const Vec3 p = n * (size / (wa + wb));
    if (a && a->Movable()) {
        a->v += p * a->inverseMass;
        a->w += a->TurnFor(Cross(ra, p));
    }
    if (b && b->Movable()) {
        b->v -= p * b->inverseMass;
        b->w -= b->TurnFor(Cross(rb, p));
    }
}

void ChangeSpin(SolverBody* a, SolverBody* b, Vec3 change) {
    const float size = Length(change);
    if (!(size > 1e-9f)) return;
    const Vec3 n = change / size;
    const float wa = a ? a->InverseInertiaAbout(n) : 0;
    const float wb = b ? b->InverseInertiaAbout(n) : 0;
    if (!(wa + wb > 0)) return;
    const Vec3 p = n * (size / (wa + wb));
    if (a && a->Movable()) a->w += a->TurnFor(p);
    if (b && b->Movable()) b->w -= b->TurnFor(p);
}

void LimitAngle(SolverBody* a, SolverBody* b, Vec3 n, Vec3 n1, Vec3 n2, float lo, float hi, float h) {
    float phi = Asin(Clamp(Dot(Cross(n1, n2), n), -1.0f, 1.0f));
    // Asin only covers -90 to 90 degrees. At 120 degrees it gives 60, which this restores to 120;
    // at -120 it gives -60, then 240 here, and the next line wraps that to -120.
    if (Dot(n1, n2) < 0) phi = kPi - phi;
    if (phi > kPi) phi -= 2 * kPi;
    if (phi < -kPi) phi += 2 * kPi;
    if (phi >= lo && phi <= hi) return;
    const float allowed = Clamp(phi, lo, hi);
    // Where n2 may be at most, seen from a; turning brings n2 back to it.
    const Vec3 target = Quat::AngleAxis(allowed * kRad2Deg, n) * n1;
    // For unit directions this vector's length is the sine of the excess, close to the angle when
    // small: 50 degrees against a limit of 30 gives 0.342 for 0.349 radians.
    CorrectRotation(a, b, Cross(target, n2), 0, h);
}

}  // namespace sb
