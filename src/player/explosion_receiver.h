#pragma once

#include "platform/core/vec.h"

/// What the player's explosion looks for on the breakables it reaches: a component that derives
/// from its own sb::ComponentOf<...> and from this, found by GetComponent<ExplosionReceiver>().
class ExplosionReceiver {
public:
    virtual ~ExplosionReceiver() = default;
    /// Starts blowing apart around `center` after `delay` seconds, pushed by `forceMultiplier`.
    virtual void StartExplode(sb::Vec3 center, float delay, float forceMultiplier) = 0;
};
