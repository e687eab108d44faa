#pragma once

// Small value vectors. Axes: right +x, up +y, forward +z.

#include <climits>
#include <cmath>

#include "platform/core/mathf.h"

namespace sb {

struct Vec2 {
    float x = 0, y = 0;

    static constexpr Vec2 Zero() { return {0, 0}; }
    static constexpr Vec2 One() { return {1, 1}; }
    static constexpr Vec2 Right() { return {1, 0}; }
    static constexpr Vec2 Left() { return {-1, 0}; }
    static constexpr Vec2 Up() { return {0, 1}; }
    static constexpr Vec2 Down() { return {0, -1}; }

    // Out-of-range indices read the last component rather than memory past the struct.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Left() { return {-1, 0, 0}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Down() { return {0, -1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Back() { return {0, 0, -1}; }

    // Out-of-range indices read the last component rather than memory past the struct.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

/// Homogeneous coordinates, mostly for clip space.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

/// Integer grid coordinates. Converts to Vec3 exactly; from Vec3 by rounding (RoundToInt).
struct Vec3Int {
    int x = 0, y = 0, z = 0;

    static constexpr Vec3Int Zero() { return {0, 0, 0}; }
    static constexpr Vec3Int One() { return {1, 1, 1}; }

    constexpr operator Vec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr Vec3Int& operator+=(Vec3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3Int& operator-=(Vec3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3Int& operator*=(int s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
};

// ---- Vec2 operators ----
constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

// ---- Vec3 operators ----
constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }

// ---- Vec4 operators ----
constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
constexpr bool operator==(Vec4 a, Vec4 b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Vec4 a, Vec4 b) { return !(a == b); }

// ---- Vec3Int operators ----
constexpr Vec3Int operator+(Vec3Int a, Vec3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3Int operator-(Vec3Int a, Vec3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3Int operator-(Vec3Int a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3Int operator*(Vec3Int a, int s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3Int operator*(int s, Vec3Int a) { return a * s; }
// Scaling grid coordinates by a fraction would silently truncate: convert to Vec3 first.
Vec3Int operator*(Vec3Int, float) = delete;
Vec3Int operator*(float, Vec3Int) = delete;
Vec3Int operator*(Vec3Int, double) = delete;
Vec3Int operator*(double, Vec3Int) = delete;
constexpr bool operator==(Vec3Int a, Vec3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vec3Int a, Vec3Int b) { return !(a == b); }

/// Nearest int, halves away from zero; NaN gives 0 and huge values saturate instead of overflowing.
inline int RoundToInt(float v) {
    if (!(v == v)) return 0;
    const float r = std::round(v);
    if (r >= 2147483520.0f) return INT_MAX;  // largest float below 2^31
    if (r <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}
inline Vec3Int RoundToInt(Vec3 v) { return {RoundToInt(v.x), RoundToInt(v.y), RoundToInt(v.z)}; }
inline Vec3Int FloorToInt(Vec3 v) {
    return {RoundToInt(std::floor(v.x)), RoundToInt(std::floor(v.y)), RoundToInt(std::floor(v.z))};
}
inline Vec3Int CeilToInt(Vec3 v) {
    return {RoundToInt(std::ceil(v.x)), RoundToInt(std::ceil(v.y)), RoundToInt(std::ceil(v.z))};
}
constexpr Vec3 ToVec3(Vec3Int v) { return v; }

// ---- Vec2 functions ----
constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float SqrLength(Vec2 a) { return Dot(a, a); }
inline float Length(Vec2 a) { return std::sqrt(SqrLength(a)); }
inline float Distance(Vec2 a, Vec2 b) { return Length(a - b); }
/// Unit vector along a; a zero, infinite or NaN vector gives zero.
inline Vec2 Normalized(Vec2 a) {
    // Dividing by the largest component first keeps tiny and huge vectors from under/overflowing.
    const float m = std::fmax(std::fabs(a.x), std::fabs(a.y));
    if (!(m > 0.0f) || !std::isfinite(m) || std::isnan(a.x) || std::isnan(a.y)) return {};
    const Vec2 s = a / m;
    return s / Length(s);
}
constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vec2 Min(Vec2 a, Vec2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
constexpr Vec2 Max(Vec2 a, Vec2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
/// Unsigned angle between a and b in degrees; 0 if either is zero.
inline float Angle(Vec2 a, Vec2 b) { return std::fabs(Atan2(a.x * b.y - a.y * b.x, Dot(a, b))) * kRad2Deg; }
/// Signed angle from a to b in degrees, positive counter-clockwise (+x toward +y).
inline float SignedAngle(Vec2 a, Vec2 b) { return Atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * kRad2Deg; }
inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    const Vec2 d = target - current;
    const float len = Length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
inline bool Approximately(Vec2 a, Vec2 b, float eps = kEpsilon) { return SqrLength(a - b) <= eps * eps; }

// ---- Vec3 functions ----
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr float SqrLength(Vec3 a) { return Dot(a, a); }
inline float Length(Vec3 a) { return std::sqrt(SqrLength(a)); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
/// Unit vector along a; a zero, infinite or NaN vector gives zero.
inline Vec3 Normalized(Vec3 a) {
    // Dividing by the largest component first keeps tiny and huge vectors from under/overflowing.
    const float m = std::fmax(std::fabs(a.x), std::fmax(std::fabs(a.y), std::fabs(a.z)));
    if (!(m > 0.0f) || !std::isfinite(m) || std::isnan(a.x) || std::isnan(a.y) || std::isnan(a.z)) return {};
    const Vec3 s = a / m;
    return s / Length(s);
}
constexpr Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr Vec3 Min(Vec3 a, Vec3 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z}; }
constexpr Vec3 Max(Vec3 a, Vec3 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z}; }
/// The part of v along onNormal (which need not be unit); zero if onNormal is zero.
inline Vec3 Project(Vec3 v, Vec3 onNormal) {
    const float sqr = SqrLength(onNormal);
    if (!(sqr > 1e-20f)) return {};
    return onNormal * (Dot(v, onNormal) / sqr);
}
/// v with its part along planeNormal removed.
inline Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) { return v - Project(v, planeNormal); }
/// Mirror of v off a surface with the given unit normal.
constexpr Vec3 Reflect(Vec3 v, Vec3 normal) { return v - normal * (2.0f * Dot(v, normal)); }
/// Unsigned angle between a and b in degrees; 0 if either is zero.
inline float Angle(Vec3 a, Vec3 b) {
    // atan2 of |cross| and dot stays precise for nearly parallel vectors, unlike acos.
    return Atan2(Length(Cross(a, b)), Dot(a, b)) * kRad2Deg;
}
/// Angle from a to b in degrees, signed by the right-hand turn about axis.
inline float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) {
    const float angle = Angle(a, b);
    return Dot(Cross(a, b), axis) < 0.0f ? -angle : angle;
}
/// v shortened to at most maxLength.
inline Vec3 ClampLength(Vec3 v, float maxLength) {
    const float sqr = SqrLength(v);
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 d = target - current;
    const float len = Length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
/// True when a and b are within eps of each other (by distance).
inline bool Approximately(Vec3 a, Vec3 b, float eps = kEpsilon) { return SqrLength(a - b) <= eps * eps; }

}  // namespace sb
