/*
 * Moves an object along a path by keeping one number, the distance travelled. OnUpdate checks the
 * path, joins it if no progress was given yet, advances by speed and game time, clamps, and writes
 * the pose. SetProgress and ResetPosition change only the number, so their effect shows at the
 * next update.
 */
#include "platform/path/path_follower.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/quat.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

void PathFollower::SetProgress(float distance) {
    if (std::isnan(distance)) {
        Log("PathFollower on '" + Owner().Name() + "': progress NaN refused");
        return;
    }
    // Only the lower bound is applied here; the path's length is applied in OnUpdate.
    progress_ = distance < 0.0f ? 0.0f : distance;
    placed_ = true;
}

void PathFollower::ResetPosition() {
    const SplinePath* p = path.Get();
    if (!p) return;
    progress_ = startAtWorldPosition ? p->NearestDistance(GetTransform().Position()) : 0.0f;
    placed_ = true;
}

bool PathFollower::AtEnd() const {
    const SplinePath* p = path.Get();
    // Can be true before the object has moved, for example right after a large SetProgress.
    return p && p->HasCurve() && progress_ >= p->Length();
}

bool PathFollower::UsablePath(const SplinePath* p) {
    if (!p) return false;
    if (p->HasCurve()) return true;
    // Only the last path logged is remembered, so switching between two unusable paths logs again.
    if (warnedPath_ != p->Id()) {
        warnedPath_ = p->Id();
        Log("PathFollower on '" + Owner().Name() + "': path '" + p->Owner().Name() +
            "' has fewer than two distinct points; nowhere to go");
    }
    return false;
}

void PathFollower::OnUpdate() {
    const SplinePath* p = path.Get();
    if (!UsablePath(p)) return;
    const SplineCurve& curve = p->WorldCurve();
    // Joins before advancing, so the first update already moves on from the joining point.
    if (!placed_) ResetPosition();

    const float step = speed * GetWorld().Time().DeltaTime();
    if (std::isfinite(step)) {
        progress_ += step;
    } else if (!warnedSpeed_) {
        warnedSpeed_ = true;
        Log("PathFollower on '" + Owner().Name() + "': speed " + std::to_string(speed) +
            " is not finite; standing still");
    }
    // With length 10, progress 9.95 and a step of 0.08, 10.03 is cut to 10.
    progress_ = progress_ < 0.0f ? 0.0f : (progress_ > curve.Length() ? curve.Length() : progress_);

    Vec3 point, tangent;
    curve.Sample(progress_, point, tangent);
    Transform& t = GetTransform();
    t.SetPosition(point);
    // A zero tangent gives no direction to face, so the old rotation stays.
    if (tangent != Vec3::Zero()) t.SetRotation(Quat::LookRotation(tangent, Vec3::Up()));
}

}  // namespace sb
