#pragma once

// Unit quaternions for rotations. Rotation is q·v·q⁻¹ on (right +x, up +y, forward +z), so a positive
// angle about z turns +x toward +y, about y turns +z toward +x, about x turns +y toward +z.
// Euler angles are degrees applied z first, then x, then y:
//   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
//
// The constructors and interpolators exist both as statics (Quat::Slerp) and as free functions
// (Slerp) so call sites can use whichever reads better.

#include "platform/core/vec.h"

namespace sb {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }

    /// Rotation of deg degrees about axis (need not be unit); identity for a zero axis.
    static Quat AngleAxis(float deg, Vec3 axis);
    static Quat Euler(float x, float y, float z);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    /// Rotation whose forward (+z) points along forward and whose up is as close to up as possible.
    /// A zero forward gives identity; forward parallel to up turns the shortest way from +z.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    /// Shortest rotation turning from onto to; opposite vectors give a half turn about a perpendicular.
    static Quat FromToRotation(Vec3 from, Vec3 to);
    /// Rotation taking +x, +y, +z onto right, up, forward (the columns of a rotation matrix).
    /// The axes must be orthonormal with Cross(up, forward) == right.
    static Quat FromAxes(Vec3 right, Vec3 up, Vec3 forward);
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quat Slerp(Quat a, Quat b, float t);
    static Quat SlerpUnclamped(Quat a, Quat b, float t);
    /// Turns from toward to by at most maxDeg degrees (never past to).
    static Quat RotateTowards(Quat from, Quat to, float maxDeg);
    /// Angle in degrees of the rotation between a and b, in [0, 180].
    static float Angle(Quat a, Quat b);
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Quat Inverse(Quat q);

    /// (x, y, z) in degrees, each in [0, 360), such that Euler(EulerAngles()) gives this rotation.
    Vec3 EulerAngles() const;
    Quat Normalized() const;
    constexpr Quat Conjugate() const { return {-x, -y, -z, w}; }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

/// Hamilton product: (a * b) * v == a * (b * v), so b is applied first.
constexpr Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Rotates v by the unit quaternion q.
constexpr Vec3 operator*(Quat q, Vec3 v) {
    // v + 2w(u×v) + 2u×(u×v), with u the vector part: cheaper than two quaternion products.
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
}

constexpr Quat& operator*=(Quat& a, Quat b) { return a = a * b; }

/// Exact comparison of components. Use Approximately to ask whether two quaternions are the same rotation.
constexpr bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }

constexpr float Dot(Quat a, Quat b) { return Quat::Dot(a, b); }
/// Inverse of any non-zero quaternion (the conjugate for unit ones); identity for zero.
inline Quat Inverse(Quat q) { return Quat::Inverse(q); }
/// Unit quaternion along q; identity for zero or NaN.
inline Quat Normalized(Quat q) { return q.Normalized(); }
inline Quat AngleAxis(float deg, Vec3 axis) { return Quat::AngleAxis(deg, axis); }
inline Vec3 EulerAngles(Quat q) { return q.EulerAngles(); }
inline Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up()) { return Quat::LookRotation(forward, up); }
inline Quat FromToRotation(Vec3 from, Vec3 to) { return Quat::FromToRotation(from, to); }
inline Quat Slerp(Quat a, Quat b, float t) { return Quat::Slerp(a, b, t); }
inline Quat SlerpUnclamped(Quat a, Quat b, float t) { return Quat::SlerpUnclamped(a, b, t); }
inline float Angle(Quat a, Quat b) { return Quat::Angle(a, b); }
inline Quat RotateTowards(Quat from, Quat to, float maxDeg) { return Quat::RotateTowards(from, to, maxDeg); }

/// Splits a rotation into an angle in [0, 180] degrees and a unit axis (Right for identity).
void ToAngleAxis(Quat q, float& deg, Vec3& axis);

/// True when a and b are the same rotation within about eps radians (q and -q count as equal).
bool Approximately(Quat a, Quat b, float eps = 1e-4f);

}  // namespace sb
