/*
 * Enabling clears the transform's tweens, resets the scale and starts the growth, whose completion
 * starts the endless pulse if isLoop is set at that moment.
 */
#include "utility/tween_scale_anim.h"

#include <cmath>

#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"

namespace Ozmir::Common {

void TweenScaleAnim::OnEnable() {
    sb::Transform& t = GetTransform();
    sb::KillTweens(t);
    t.SetLocalScale({initScale, initScale, initScale});
    const sb::Ref<TweenScaleAnim> self(this);
    sb::ScaleTo(t, endScale, duration).SetDelay(delay).SetEase(easeType).OnComplete([self] {
        TweenScaleAnim* anim = self.Get();
        if (!anim || !anim->isLoop) return;
        // The absolute difference keeps the peak at or above endScale even when the first tween
        // shrinks: 1.5 to 1 gives a peak of 1.5.
        const float peak = anim->endScale + std::fabs(anim->initScale - anim->endScale);
        sb::ScaleTo(anim->GetTransform(), peak, anim->loopDuration)
            .SetEase(sb::Ease::InOutSine)
            .SetLoops(sb::kEndless, sb::LoopKind::Yoyo);
    });
}

void TweenScaleAnim::OnDestroy() { sb::KillTweens(GetTransform()); }

}  // namespace Ozmir::Common
