#pragma once

#include <vector>

#include "platform/core/vec.h"
#include "platform/path/catmull_rom.h"
#include "platform/path/spline_curve.h"
#include "platform/scene/component.h"

namespace sb {

/// A smooth path through control points given in the local space of its object: a centripetal
/// Catmull-Rom curve, open at both ends, measured by arc length in world units. Queries take and give
/// world positions and distances along the path; the world curve is remade when the points or the
/// object's pose change. A path of fewer than two distinct points has length 0 and no curve.
class SplinePath : public ComponentOf<SplinePath> {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vec3> localPoints) { SetPoints(std::move(localPoints)); }

    /// Replaces the control points (local space). Points that are not finite are left out, with a
    /// log line; a point repeating its predecessor is skipped.
    void SetPoints(std::vector<Vec3> localPoints);
    const std::vector<Vec3>& Points() const { return points_; }

    /// Two or more distinct points: there is somewhere to go.
    bool HasCurve() const { return !local_.empty(); }
    float Length() const { return WorldCurve().Length(); }
    /// The world point at `distance` along the path (clamped to the path). Without a curve: the one
    /// point, or the object's position when there is none.
    Vec3 PointAt(float distance) const;
    /// The world direction of travel at `distance`; the object's forward axis without a curve.
    Vec3 TangentAt(float distance) const;
    /// The distance along the path of the curve point nearest to a world position (not the nearest
    /// control point); 0 without a curve.
    float NearestDistance(Vec3 worldPosition) const { return WorldCurve().NearestDistance(worldPosition); }

    /// The curve in world space, brought up to date with the object's pose.
    const SplineCurve& WorldCurve() const;

private:
    // Where the object's local space lies in the world: origin and the images of the unit axes.
    struct Placement {
        Vec3 origin, x, y, z;
        bool operator==(const Placement&) const = default;
        Vec3 Point(Vec3 p) const { return origin + Vector(p); }
        Vec3 Vector(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
    };
    Placement CurrentPlacement() const;

    std::vector<Vec3> points_;
    std::vector<CubicSegment> local_;
    // The world curve is a cache of (local_, placement); queries refresh it.
    mutable SplineCurve world_;
    mutable std::vector<CubicSegment> placed_;
    mutable Placement builtFor_;
    mutable bool stale_ = true;
};

}  // namespace sb
