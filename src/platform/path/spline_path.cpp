#include "platform/path/spline_path.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void SplinePath::SetPoints(std::vector<Vec3> localPoints) {
    points_.clear();
    points_.reserve(localPoints.size());
    for (size_t i = 0; i < localPoints.size(); ++i) {
        if (Finite(localPoints[i])) {
            points_.push_back(localPoints[i]);
            continue;
        }
        // No object name: the points may be given before the path is on an object.
        Log("SplinePath: control point " + std::to_string(i) + " is not a finite position; left out");
    }
    BuildCatmullRom(points_, local_);
    stale_ = true;
}

SplinePath::Placement SplinePath::CurrentPlacement() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.TransformVector(Vec3::Right()), t.TransformVector(Vec3::Up()),
            t.TransformVector(Vec3::Forward())};
}

const SplineCurve& SplinePath::WorldCurve() const {
    const Placement now = CurrentPlacement();
    if (!stale_ && now == builtFor_) return world_;
    // The map to the world is affine, so a cubic's image is the cubic of its mapped coefficients.
    placed_.resize(local_.size());
    for (size_t i = 0; i < local_.size(); ++i) {
        const CubicSegment& s = local_[i];
        placed_[i] = {now.Vector(s.a), now.Vector(s.b), now.Vector(s.c), now.Point(s.d)};
    }
    world_.Rebuild(placed_);
    builtFor_ = now;
    stale_ = false;
    return world_;
}

Vec3 SplinePath::PointAt(float distance) const {
    if (HasCurve()) return WorldCurve().PointAt(distance);
    return points_.empty() ? GetTransform().Position() : GetTransform().TransformPoint(points_.front());
}

Vec3 SplinePath::TangentAt(float distance) const {
    if (HasCurve()) return WorldCurve().TangentAt(distance);
    return GetTransform().Forward();
}

}  // namespace sb
