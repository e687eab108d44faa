#pragma once

// Mass, centre of mass and inertia of a body from the shapes of its volumes.

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/physics/shape.h"

namespace sb {

/// A 3 by 3 matrix by rows (inertia tensors and their inverses).
struct Mat3 {
    Vec3 row[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static constexpr Mat3 Zero() { return {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}; }
    static constexpr Mat3 Diagonal(Vec3 d) { return {{{d.x, 0, 0}, {0, d.y, 0}, {0, 0, d.z}}}; }
    constexpr Vec3 operator*(Vec3 v) const { return {Dot(row[0], v), Dot(row[1], v), Dot(row[2], v)}; }
    /// The inverse; a singular matrix gives zero (nothing turns it).
    Mat3 Inverse() const;
};

/// What a body's volumes make of its mass: where its centre lies and how it resists turning, both in
/// the body's own space (the object's axes, without scale).
struct MassProperties {
    float inverseMass = 0;
    Vec3 centerOfMass;
    Mat3 inverseInertia = Mat3::Zero();
};

/// Sums shapes given in the body's own space, of even density; Finish spreads `mass` over them.
class MassBuilder {
public:
    void Add(const WorldShape& local);
    /// With no shapes, a solid ball of radius 0.5 at the origin.
    MassProperties Finish(float mass) const;

private:
    float volume_ = 0;
    Vec3 moment_;                  // volume-weighted centre
    Mat3 inertia_ = Mat3::Zero();  // about the origin, per unit density
};

/// The world-space inverse inertia of a body turned by `rotation`, applied to `v`.
inline Vec3 ApplyInverseInertia(const Mat3& inverseLocal, Quat rotation, Vec3 v) {
    return rotation * (inverseLocal * (rotation.Conjugate() * v));
}

/// R M Rᵀ for the rotation matrix R of `rotation`: a tensor in the body's axes turned into world axes.
Mat3 RotatedInertia(const Mat3& local, Quat rotation);

/// A shape moved from world space into the space of a pose (position, rotation), and back.
WorldShape ShapeToLocal(const WorldShape& world, Vec3 position, Quat rotation);
WorldShape ShapeToWorld(const WorldShape& local, Vec3 position, Quat rotation);

}  // namespace sb
