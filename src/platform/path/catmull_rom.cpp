#include "platform/path/catmull_rom.h"

#include <cmath>

namespace sb {

namespace {

// Hermite tangents of the centripetal parametrisation (knot steps of sqrt(chord length)), scaled to
// the unit parameter of the middle span. Centripetal knots keep the curve free of cusps and loops
// where control points bunch up, which uniform knots do not.
CubicSegment Span(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float t01 = std::sqrt(Distance(p0, p1));
    const float t12 = std::sqrt(Distance(p1, p2));
    const float t23 = std::sqrt(Distance(p2, p3));
    const Vec3 m1 = ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12) * t12;
    const Vec3 m2 = ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23) * t12;
    return {p1 * 2.0f - p2 * 2.0f + m1 + m2, p2 * 3.0f - p1 * 3.0f - m1 * 2.0f - m2, m1, p1};
}

}  // namespace

void BuildCatmullRom(const std::vector<Vec3>& points, std::vector<CubicSegment>& out) {
    out.clear();
    // Distinct points only: a repeated point would make a knot step of zero.
    auto next = [&](size_t from) {
        size_t i = from + 1;
        while (i < points.size() && Distance(points[i], points[from]) < kEpsilon) ++i;
        return i;
    };
    if (points.empty() || next(0) >= points.size()) return;

    size_t i0 = 0, i1 = next(0);
    Vec3 previous = points[0] * 2.0f - points[i1];  // mirrored phantom before the first point
    for (;;) {
        const size_t i2 = next(i1);
        const Vec3 p1 = points[i0], p2 = points[i1];
        const Vec3 p3 = i2 < points.size() ? points[i2] : p2 * 2.0f - p1;  // phantom after the last
        out.push_back(Span(previous, p1, p2, p3));
        if (i2 >= points.size()) break;
        previous = p1;
        i0 = i1;
        i1 = i2;
    }
}

}  // namespace sb
