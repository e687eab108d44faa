#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"

/// A spin for looks: each cycle adds `rotateSpeed` (Euler degrees about the object's own axes, in
/// full: 360 is one whole turn) to the local rotation over `duration` seconds of game time. Enabling
/// starts a fresh cycle from the rotation the object has then; disabling or destroying stops it.
class TweenRotateAnim : public sb::ComponentOf<TweenRotateAnim> {
public:
    sb::Vec3 rotateSpeed{0, 0, 0};
    float duration = 0.3f;
    sb::Ease easeType = sb::Ease::OutBack;
    /// Repeats without end, each cycle carrying on from where the last ended.
    bool isLoop = false;
    // Set in the editor like the scale pop-in's; the spin does not use them.
    float delay = 0;
    float loopDuration = 1;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
