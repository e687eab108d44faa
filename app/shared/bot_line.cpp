#include "shared/bot_line.h"

#include <algorithm>
#include <cmath>

#include "platform/core/quat.h"

namespace {

// The first distance at which the ray is within `radius` of `centre`, if it ever is.
std::optional<float> MeetsSphere(sb::Vec3 origin, sb::Vec3 dir, sb::Vec3 centre, float radius) {
    const sb::Vec3 to = centre - origin;
    const float along = sb::Dot(to, dir);
    const float missBy2 = sb::Dot(to, to) - along * along;
    const float r2 = radius * radius;
    if (missBy2 > r2) return std::nullopt;
    const float half = std::sqrt(r2 - missBy2);
    if (along + half < 0) return std::nullopt;
    return std::max(0.0f, along - half);
}

// The ray against the segment a..b: the nearest approach, then the sphere of `radius` around the
// segment's point nearest the ray.
std::optional<float> MeetsCapsule(sb::Vec3 origin, sb::Vec3 dir, sb::Vec3 a, sb::Vec3 b, float radius) {
    const sb::Vec3 seg = b - a;
    const float segLength2 = sb::Dot(seg, seg);
    float s = 0;
    if (segLength2 > 1e-8f) {
        const sb::Vec3 w = a - origin;
        const float bd = sb::Dot(seg, dir);
        const float denom = segLength2 - bd * bd;  // the ray's direction is of unit length
        s = denom > 1e-8f ? (bd * sb::Dot(w, dir) - sb::Dot(w, seg)) / denom : 0.0f;
        s = std::clamp(s, 0.0f, 1.0f);
    }
    return MeetsSphere(origin, dir, a + seg * s, radius);
}

// Slabs of the box grown by `margin`, in the box's own axes.
std::optional<float> MeetsBox(sb::Vec3 origin, sb::Vec3 dir, const sb::WorldShape& box, float margin) {
    const sb::Quat toLocal = sb::Inverse(box.rotation);
    const sb::Vec3 o = toLocal * (origin - box.center);
    const sb::Vec3 d = toLocal * dir;
    const sb::Vec3 h = box.halfExtents + sb::Vec3{margin, margin, margin};
    float enter = 0;
    float leave = 1e30f;
    const float os[3] = {o.x, o.y, o.z};
    const float ds[3] = {d.x, d.y, d.z};
    const float hs[3] = {h.x, h.y, h.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-8f) {
            if (std::fabs(os[i]) > hs[i]) return std::nullopt;
            continue;
        }
        float t0 = (-hs[i] - os[i]) / ds[i];
        float t1 = (hs[i] - os[i]) / ds[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

}  // namespace

std::optional<float> LineMeets(sb::Vec3 origin, sb::Vec3 dir, const sb::WorldShape& shape, float margin) {
    switch (shape.kind) {
        case sb::ShapeKind::Sphere: return MeetsSphere(origin, dir, shape.center, shape.radius + margin);
        case sb::ShapeKind::Capsule:
            return MeetsCapsule(origin, dir, shape.center - shape.axis * shape.halfHeight,
                                shape.center + shape.axis * shape.halfHeight, shape.radius + margin);
        case sb::ShapeKind::Box: return MeetsBox(origin, dir, shape, margin);
    }
    return std::nullopt;
}
