#pragma once

#include "platform/path/spline_path.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sb {

/// Carries its object along a spline path at its own speed while enabled, turned to face along the
/// path (world up as the up hint).
///
/// It remembers only its progress, the distance along the path. Enabling does not move the object
/// and a disabled follower never writes the transform: when enabled again it goes on from its
/// progress, so whoever moved the object meanwhile calls ResetPosition() to have it join the path at
/// the nearest point. Enabling and resetting in either order within one frame leave the object where
/// it is until the follower's next per-frame step.
///
/// At the end of the path it stops on the end point and stays there, still enabled, writing the end
/// pose every frame (a negative speed stops at the start the same way). With no path, or a path of
/// fewer than two points, it does nothing (the latter is logged once).
///
/// Its step runs with the other components (execution order 0), so tweens of the same frame, which
/// run later, win over it; the game disables the follower while a tween drives the object.
class PathFollower : public ComponentOf<PathFollower> {
public:
    /// The path to follow; may be changed at any time (the progress is kept: reset to join the new
    /// path at the nearest point).
    Ref<SplinePath> path;
    /// World units per second of game time.
    float speed = 5;
    /// The reset (and a first step with no progress given) joins the path at the point nearest to the
    /// object; otherwise at the start of the path.
    bool startAtWorldPosition = true;

    /// Distance along the path.
    float Progress() const { return progress_; }
    /// Sets the distance along the path (kept within the path when it is used); NaN is refused.
    void SetProgress(float distance);
    /// Sets the progress to the path point nearest to the object's world position (or to the start,
    /// without startAtWorldPosition). Does not move the object.
    void ResetPosition();
    /// On the last point of its path.
    bool AtEnd() const;

    void OnUpdate() override;

private:
    bool UsablePath(const SplinePath* p);

    float progress_ = 0;
    bool placed_ = false;  // the progress has been given, by a reset, a SetProgress or a first step
    ObjectId warnedPath_;  // the path already logged as having nowhere to go
    bool warnedSpeed_ = false;
};

}  // namespace sb
