#pragma once

#include "platform/scene/routine.h"
#include "platform/scene/world.h"

/// A routine's wait in real time: slow motion does not stretch it, and the tween layer's speed
/// factor does not touch it (routines are not on the tween layer).
inline auto WaitRealSeconds(float seconds) {
    const double until = sb::Time().RealTime() + seconds;
    return sb::WaitUntil([until] { return sb::Time().RealTime() >= until; });
}
