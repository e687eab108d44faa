/*
 * Gives the math tests printers for vectors and quaternions, and tolerant checks whose failure
 * message shows both values when used in EXPECT_TRUE. The printers and stream operators sit in
 * namespace sb because GoogleTest and << find them there through the argument's type. The stream
 * operators forward to PrintTo, so both ways of printing give the same text.
 */
#pragma once

// Readable failures and tolerant comparisons for the math tests.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/core/mat4.h"
#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace sb {

inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quat q, std::ostream* os) {
    *os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    PrintTo(v, &os);
    return os;
}
inline std::ostream& operator<<(std::ostream& os, Quat q) {
    PrintTo(q, &os);
    return os;
}

inline bool IsFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace sb

inline ::testing::AssertionResult VecNear(sb::Vec3 a, sb::Vec3 b, float eps = 1e-5f) {
    // A NaN distance fails this comparison, so NaN vectors are reported as different.
    if (sb::Distance(a, b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (distance " << sb::Distance(a, b) << ")";
}

/// Same rotation within eps radians; q and -q count as equal.
inline ::testing::AssertionResult SameRotation(sb::Quat a, sb::Quat b, float eps = 1e-4f) {
    // Finiteness is tested first, so a NaN or infinite quaternion fails whatever Approximately
    // would say.
    if (sb::IsFinite(a) && sb::IsFinite(b) && sb::Approximately(a, b, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (" << sb::Angle(a, b) << " degrees apart)";
}

/// Angles equal modulo 360 within eps degrees.
inline ::testing::AssertionResult SameAngle(float a, float b, float eps = 1e-3f) {
    // DeltaAngle takes out whole turns: 360 and 0 differ by 0.
    if (std::fabs(sb::DeltaAngle(a, b)) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}
