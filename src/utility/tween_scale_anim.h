#pragma once

#include "platform/scene/component.h"
#include "platform/tween/ease.h"

namespace Ozmir::Common {

/// A pop-in for looks: on each enable the object's scale is set to `initScale` at once and grows
/// to `endScale` over `duration` seconds of game time, after `delay`. With `isLoop` it then pulses
/// without end between `endScale` and `endScale` + |initScale − endScale|, each way over
/// `loopDuration` (0 to 1 pulses between 1 and 2; 0.8 to 1 between 1 and 1.2). Disabling leaves the
/// tweens running; destroying stops them.
class TweenScaleAnim : public sb::ComponentOf<TweenScaleAnim> {
public:
    float initScale = 0;
    float endScale = 1;
    float duration = 0.3f;
    float delay = 0;
    sb::Ease easeType = sb::Ease::OutBack;
    bool isLoop = false;
    /// One way of the pulse, in seconds.
    float loopDuration = 1;

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace Ozmir::Common
