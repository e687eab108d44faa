#pragma once

// 4×4 float matrices, column-major (m[col * 4 + row]) so they upload to GL uniforms as they are.
// Vectors are columns: M * p, and (A * B) * p == A * (B * p).

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace sb {

struct Mat4 {
    // A default matrix is the identity, so an untouched transform changes nothing.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 Identity() { return {}; }
    static constexpr Mat4 Zero() { return {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}; }
    static constexpr Mat4 Translate(Vec3 t) { return {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1}}; }
    static constexpr Mat4 Scale(Vec3 s) { return {{s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1}}; }
    static Mat4 Rotate(Quat q);
    /// Scale first, then rotation, then translation: the local-to-parent matrix of a transform.
    static Mat4 TRS(Vec3 pos, Quat rot, Vec3 scale);

    /// Projection for a camera that looks down +z in view space (right +x, up +y, forward +z), into
    /// OpenGL clip space: view depth near maps to NDC z = -1, far to +1, and clip w = view z. The view
    /// space and NDC are both left-handed with x right and y up, so nothing is mirrored.
    /// Nonsense arguments (aspect or near <= 0, far <= near, fov outside (0, 180)) give the identity.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    /// Orthographic box in the same view space: x in [left, right] and y in [bottom, top] to [-1, 1],
    /// view depth nearZ to NDC -1 and farZ to +1. A degenerate box gives the identity.
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    /// World-to-view matrix of a camera at eye facing target (its view space looks down +z).
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::Up());

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vec4 GetColumn(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]}; }
    constexpr Vec4 GetRow(int row) const { return {m[row], m[4 + row], m[8 + row], m[12 + row]}; }
    constexpr void SetColumn(int col, Vec4 v) {
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    constexpr Vec3 GetPosition() const { return {m[12], m[13], m[14]}; }

    /// Full transform of a point with the perspective divide (skipped when w is 0).
    Vec3 MultiplyPoint(Vec3 p) const;
    /// Affine transform of a point: ignores the bottom row (faster; right for TRS matrices).
    constexpr Vec3 MultiplyPoint3x4(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// Direction transform: the upper 3×3 only, no translation.
    constexpr Vec3 MultiplyVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    float Determinant() const;
    /// General inverse; the zero matrix when this one is singular (see TryInverse to tell).
    Mat4 Inverse() const;
    constexpr Mat4 Transpose() const {
        Mat4 t = Zero();
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) t.m[r * 4 + c] = m[c * 4 + r];
        return t;
    }
};

constexpr Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r = Mat4::Zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

constexpr Vec4 operator*(const Mat4& a, Vec4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

constexpr bool operator==(const Mat4& a, const Mat4& b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i]) return false;
    return true;
}
constexpr bool operator!=(const Mat4& a, const Mat4& b) { return !(a == b); }

/// Writes the inverse of m to out and returns true, or returns false (out untouched) if m is singular.
bool TryInverse(const Mat4& m, Mat4& out);
inline Mat4 Inverse(const Mat4& m) { return m.Inverse(); }
constexpr Mat4 Transpose(const Mat4& m) { return m.Transpose(); }

/// True when every element of a and b differs by at most eps.
bool Approximately(const Mat4& a, const Mat4& b, float eps = 1e-5f);

}  // namespace sb
