/*
 * Builds transform, projection and view matrices and inverts them. The rotation part comes from
 * TRS, which Rotate calls with no offset and unit scale, and LookAt then transposes that rotation
 * instead of running the general inverse. Determinant and both inverse functions share one
 * cofactor routine that works in double and is narrowed to float only at the end.
 */
#include "platform/core/mat4.h"

#include <cmath>

#include "platform/core/portable_math.h"

namespace sb {

Mat4 Mat4::Rotate(Quat q) { return TRS(Vec3::Zero(), q, Vec3::One()); }

Mat4 Mat4::TRS(Vec3 pos, Quat rot, Vec3 scale) {
    // The products below give a pure rotation only for a unit quaternion; any other length would
    // leak into the scale.
    const Quat q = rot.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    // Columns are the rotated, scaled local axes.
    r.m[0] = (1 - 2 * (yy + zz)) * scale.x;
    r.m[1] = 2 * (xy + wz) * scale.x;
    r.m[2] = 2 * (xz - wy) * scale.x;
    r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * scale.y;
    r.m[5] = (1 - 2 * (xx + zz)) * scale.y;
    r.m[6] = 2 * (yz + wx) * scale.y;
    r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * scale.z;
    r.m[9] = 2 * (yz - wx) * scale.z;
    r.m[10] = (1 - 2 * (xx + yy)) * scale.z;
    r.m[11] = 0;
    r.m[12] = pos.x;
    r.m[13] = pos.y;
    r.m[14] = pos.z;
    r.m[15] = 1;
    return r;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    // Written as negated comparisons so that a NaN argument also fails them and gives the
    // identity.
    if (!(aspect > 0.0f) || !(nearZ > 0.0f) || !(farZ > nearZ) || !(fovYDeg > 0.0f) || !(fovYDeg < 180.0f))
        return Identity();
    const float f = 1.0f / Tan(fovYDeg * 0.5f * kDeg2Rad);
    Mat4 r = Zero();
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Depth z becomes (m[10] * z + m[14]) / z after the divide. With near 1 and far 3 these are 2
    // and -3, so z = 1 gives -1 and z = 3 gives (6 - 3) / 3 = 1.
    r.m[10] = (farZ + nearZ) / (farZ - nearZ);
    r.m[11] = 1.0f;  // clip w = view z: points in front of the camera have positive w
    r.m[14] = -2.0f * farZ * nearZ / (farZ - nearZ);
    return r;
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    if (!(right != left) || !(top != bottom) || !(farZ != nearZ)) return Identity();
    // Starts as the identity, which leaves m[15] at 1, so clip w stays 1 and the divide changes
    // nothing.
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    // Recentres the box: for left 0 and right 10 the scale is 0.2 and this is -1, so x = 10 lands
    // on 1.
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = 2.0f / (farZ - nearZ);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    // The inverse of the camera's rigid transform: transposed rotation, then the negated position.
    const Mat4 rot = Rotate(Quat::LookRotation(target - eye, up));
    Mat4 r = rot.Transpose();
    // The offset must be turned into view axes, because the matrix rotates a point before adding
    // it; eye itself then maps to the origin.
    const Vec3 t = r.MultiplyVector(-eye);
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    const Vec4 r = *this * Vec4{p.x, p.y, p.z, 1.0f};
    // A point with w = 0 has no finite image, so its undivided coordinates are returned.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

namespace {

// Laplace expansion by 2×2 minors of the top two and bottom two rows, in double so that matrices
// with large translations invert precisely. Returns the determinant and the adjugate.
double Adjugate(const Mat4& m, double adj[16]) {
    auto a = [&m](int r, int c) { return double(m(r, c)); };
    // The s values are minors of rows 0 and 1, the c values of rows 2 and 3. Each s pairs with the
    // c of the other two columns: s0 uses columns 0 and 1, c5 uses 2 and 3.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Determinant passes null to skip the sixteen cofactors.
    if (adj) {
        // Stored column-major like Mat4::m, so TryInverse can divide the two arrays index by
        // index.
        auto set = [adj](int r, int c, double v) { adj[c * 4 + r] = v; };
        set(0, 0, a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3);
        set(0, 1, -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3);
        set(0, 2, a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3);
        set(0, 3, -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3);
        set(1, 0, -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1);
        set(1, 1, a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1);
        set(1, 2, -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1);
        set(1, 3, a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1);
        set(2, 0, a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0);
        set(2, 1, -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0);
        set(2, 2, a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0);
        set(2, 3, -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0);
        set(3, 0, -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0);
        set(3, 1, a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0);
        set(3, 2, -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0);
        set(3, 3, a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0);
    }
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

}  // namespace

float Mat4::Determinant() const { return static_cast<float>(Adjugate(*this, nullptr)); }

bool TryInverse(const Mat4& m, Mat4& out) {
    double adj[16];
    const double det = Adjugate(m, adj);
    // Only an exact zero counts as singular; a tiny determinant still goes on to the element check
    // below.
    if (det == 0.0 || !std::isfinite(det)) return false;
    Mat4 r;
    for (int i = 0; i < 16; ++i) {
        const double v = adj[i] / det;
        // A quotient that is finite in double can still overflow float, and that also counts as
        // failure.
        if (!std::isfinite(static_cast<float>(v))) return false;
        r.m[i] = static_cast<float>(v);
    }
    // Copied only once all elements pass, so out keeps its value on failure and may be the same
    // matrix as m.
    out = r;
    return true;
}

Mat4 Mat4::Inverse() const {
    Mat4 r = Zero();
    // The result can be ignored because a failed call leaves r at zero.
    TryInverse(*this, r);
    return r;
}

// A NaN difference fails the negated test, so matrices with NaN, or with equal infinities in the
// same place, never match.
bool Approximately(const Mat4& a, const Mat4& b, float eps) {
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a.m[i] - b.m[i]) <= eps)) return false;
    return true;
}

}  // namespace sb
