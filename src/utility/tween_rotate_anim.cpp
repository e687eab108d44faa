#include "utility/tween_rotate_anim.h"

#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

void TweenRotateAnim::OnEnable() {
    // A spin left over from an earlier enable must not finish: the new cycle starts from here.
    sb::Transform& transform = GetTransform();
    sb::KillTweens(transform);
    sb::Tween spin = sb::RotateBy(transform, rotateSpeed, duration, sb::RotateAbout::OwnAxes).SetEase(easeType);
    if (isLoop) spin.SetLoops(sb::kEndless, sb::LoopKind::Incremental);
}

void TweenRotateAnim::OnDisable() { sb::KillTweens(GetTransform()); }

void TweenRotateAnim::OnDestroy() { sb::KillTweens(GetTransform()); }
