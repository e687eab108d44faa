#pragma once

#include <vector>

#include "platform/core/vec.h"

namespace sb {

/// One piece of a path: p(u) = ((a u + b) u + c) u + d for u in [0, 1], from d at u = 0 to the next
/// control point at u = 1.
struct CubicSegment {
    Vec3 a, b, c, d;

    constexpr Vec3 Point(float u) const { return ((a * u + b) * u + c) * u + d; }
    /// dp/du.
    constexpr Vec3 Velocity(float u) const { return (a * (3.0f * u) + b * 2.0f) * u + c; }
    /// d²p/du².
    constexpr Vec3 Acceleration(float u) const { return a * (6.0f * u) + b * 2.0f; }
};

/// The centripetal Catmull-Rom curve through every point, one segment per pair of neighbours, into
/// `out` (its storage is reused). Points closer than kEpsilon to the previous kept one are skipped;
/// the open ends get a mirrored phantom neighbour, so the curve leaves the first point heading for
/// the second. Fewer than two distinct points give no segments.
void BuildCatmullRom(const std::vector<Vec3>& points, std::vector<CubicSegment>& out);

}  // namespace sb
