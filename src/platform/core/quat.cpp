#include "platform/core/quat.h"

#include <cmath>

#include "platform/core/portable_math.h"

namespace sb {

namespace {

// Double precision for the steps that lose most in float (half-vectors, Euler read-back).
struct QuatD {
    double x, y, z, w;
};

QuatD Mul(QuatD a, QuatD b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quat ToFloat(QuatD q) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(n > 0.0)) return Quat::Identity();
    return {static_cast<float>(q.x / n), static_cast<float>(q.y / n), static_cast<float>(q.z / n),
            static_cast<float>(q.w / n)};
}

}  // namespace

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    const Vec3 n = sb::Normalized(axis);
    if (n == Vec3::Zero()) return Identity();
    const float half = deg * 0.5f * kDeg2Rad;
    const float s = Sin(half);
    return {n.x * s, n.y * s, n.z * s, Cos(half)};
}

Quat Quat::Euler(float x, float y, float z) {
    const float hx = x * 0.5f * kDeg2Rad, hy = y * 0.5f * kDeg2Rad, hz = z * 0.5f * kDeg2Rad;
    const Quat qx{Sin(hx), 0, 0, Cos(hx)};
    const Quat qy{0, Sin(hy), 0, Cos(hy)};
    const Quat qz{0, 0, Sin(hz), Cos(hz)};
    return qy * qx * qz;
}

Vec3 Quat::EulerAngles() const {
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (!(n > 0.0) || std::isinf(n)) return {};
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;

    // Entries of the rotation matrix Ry(y)·Rx(x)·Rz(z) that the angles come from.
    const double r00 = 1 - 2 * (qy * qy + qz * qz);
    const double r02 = 2 * (qx * qz + qw * qy);
    const double r12 = 2 * (qy * qz - qw * qx);
    const double r20 = 2 * (qx * qz - qw * qy);
    const double r22 = 1 - 2 * (qx * qx + qy * qy);

    const double cosX = std::sqrt(r02 * r02 + r22 * r22);  // not hypot: a library function, like sin
    const double ex = Atan2(-r12, cosX);
    // Looking straight up or down only y ± z is defined: put it all in y.
    const double ey = cosX > 1e-5 ? Atan2(r02, r22) : Atan2(-r20, r00);
    // z from what is left after undoing y and x, so that y's rounding cannot leak into the result.
    const QuatD yx = Mul(QuatD{0, Sin(ey / 2), 0, Cos(ey / 2)}, QuatD{Sin(ex / 2), 0, 0, Cos(ex / 2)});
    const QuatD rest = Mul(QuatD{-yx.x, -yx.y, -yx.z, yx.w}, QuatD{qx, qy, qz, qw});
    const double ez = 2 * Atan2(rest.z, rest.w);

    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {WrapAngle360(static_cast<float>(ex * kToDeg)), WrapAngle360(static_cast<float>(ey * kToDeg)),
            WrapAngle360(static_cast<float>(ez * kToDeg))};
}

Quat Quat::Normalized() const {
    const float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(n > 0.0f) || std::isinf(n)) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quat Quat::Inverse(Quat q) {
    const float sqr = Dot(q, q);
    if (!(sqr > 0.0f) || std::isinf(sqr)) return Identity();
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quat Quat::FromAxes(Vec3 r, Vec3 u, Vec3 f) {
    // Pick the largest of w, x, y, z to divide by, so the result stays precise for every rotation.
    const float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    // In double: for nearly opposite vectors the half-vector is tiny, and float rounding of the unit
    // inputs alone would tilt it by far more than float precision.
    double a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (!(la > 1e-30) || !(lb > 1e-30) || std::isinf(la) || std::isinf(lb)) return Identity();
    for (int i = 0; i < 3; ++i) {
        a[i] /= la;
        b[i] /= lb;
    }

    // Half-vector form: q = (a × h, a · h) with h halfway between a and b.
    double h[3] = {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
    const double hl = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    if (hl < 1e-7) {
        // Opposite: half turn about the perpendicular that is least parallel to a.
        const Vec3 af{float(a[0]), float(a[1]), float(a[2])};
        const Vec3 other = std::fabs(af.x) < 0.9f ? Vec3::Right() : Vec3::Up();
        const Vec3 axis = sb::Normalized(sb::Cross(af, other));
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    for (double& v : h) v /= hl;
    return ToFloat({a[1] * h[2] - a[2] * h[1], a[2] * h[0] - a[0] * h[2], a[0] * h[1] - a[1] * h[0],
                    a[0] * h[0] + a[1] * h[1] + a[2] * h[2]});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = sb::Normalized(forward);
    if (f == Vec3::Zero()) return Identity();
    const Vec3 right = sb::Cross(sb::Normalized(up), f);
    if (sb::SqrLength(right) < 1e-10f) return FromToRotation(Vec3::Forward(), f);
    const Vec3 r = sb::Normalized(right);
    return FromAxes(r, sb::Cross(f, r), f);
}

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
    a = a.Normalized();
    b = b.Normalized();
    float d = Dot(a, b);
    if (d < 0.0f) {  // q and -q are the same rotation: take the shorter arc
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by; a normalised lerp is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = Acos(d);
        const float s = Sin(theta);
        wa = Sin((1.0f - t) * theta) / s;
        wb = Sin(t * theta) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

float Quat::Angle(Quat a, Quat b) {
    const Quat d = Inverse(a.Normalized()) * b.Normalized();
    const float v = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * Atan2(v, std::fabs(d.w)) * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDeg) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Clamp01(maxDeg / angle));
}

void ToAngleAxis(Quat q, float& deg, Vec3& axis) {
    q = q.Normalized();
    if (q.w < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
    const float v = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    deg = 2.0f * Atan2(v, q.w) * kRad2Deg;
    axis = v > 0.0f ? Vec3{q.x / v, q.y / v, q.z / v} : Vec3::Right();
}

bool Approximately(Quat a, Quat b, float eps) { return Quat::Angle(a, b) * kDeg2Rad <= eps; }

}  // namespace sb
