#pragma once

// Scalar helpers shared by vectors, rotations, cameras and tweens. Angles are in degrees unless a name
// says otherwise.

#include <cmath>
#include <type_traits>

#include "platform/core/portable_math.h"

namespace sb {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
/// Tolerance for "close enough" in float math (lengths, dot products, comparisons).
inline constexpr float kEpsilon = 1e-5f;

/// Clamps v into [lo, hi]. Mixed argument types work (Clamp(f, 0, 1) is a float clamp).
template <class V, class L, class H>
constexpr std::common_type_t<V, L, H> Clamp(V v, L lo, H hi) {
    using T = std::common_type_t<V, L, H>;
    const T value = static_cast<T>(v);
    if (value < static_cast<T>(lo)) return static_cast<T>(lo);
    if (value > static_cast<T>(hi)) return static_cast<T>(hi);
    return value;
}

constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Interpolates from a to b with t clamped to [0, 1].
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

/// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

/// Wraps t into [0, length); 0 for a non-positive length.
inline float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on length for tiny negative t.
    if (r >= length || r < 0.0f) r = 0.0f;
    return r;
}

/// Bounces t between 0 and length.
inline float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float r = Repeat(t, 2.0f * length);
    return length - std::fabs(r - length);
}

/// Angle in degrees wrapped into [0, 360).
inline float WrapAngle360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // -1e-8 + 360 rounds to 360
    return r + 0.0f;               // turns -0 into +0
}

/// Angle in degrees wrapped into (-180, 180].
inline float WrapAngle180(float deg) {
    const float r = WrapAngle360(deg);
    return r > 180.0f ? r - 360.0f : r;
}

/// Shortest signed difference b - a in degrees, in (-180, 180].
inline float DeltaAngle(float a, float b) { return WrapAngle180(b - a); }

/// Like Lerp, but takes the short way round when a and b are angles in degrees.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

/// Moves current toward target by at most maxDelta without overshooting.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if ((d < 0.0f ? -d : d) <= maxDelta) return target;
    return current + (d < 0.0f ? -maxDelta : maxDelta);
}

/// MoveTowards for angles in degrees: goes the short way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    if (std::fabs(d) <= maxDelta) return current + d;
    return MoveTowards(current, current + d, maxDelta);
}

/// Hermite smoothing between 0 and 1 for t in [from, to].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

/// True when a and b differ by at most eps, scaled up for large magnitudes.
inline bool Approximately(float a, float b, float eps = kEpsilon) {
    const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= eps * scale;
}

/// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

/// Vertical field of view (degrees) that shows the given horizontal one at aspect = width / height.
/// The game fixes the horizontal view so that portrait phones of any shape see the same width.
inline float VerticalFov(float hfovDeg, float aspect) {
    if (!(aspect > 0.0f)) return hfovDeg;
    return 2.0f * Atan(Tan(hfovDeg * 0.5f * kDeg2Rad) / aspect) * kRad2Deg;
}

/// The inverse of VerticalFov.
inline float HorizontalFov(float vfovDeg, float aspect) {
    if (!(aspect > 0.0f)) return vfovDeg;
    return 2.0f * Atan(Tan(vfovDeg * 0.5f * kDeg2Rad) * aspect) * kRad2Deg;
}

}  // namespace sb
