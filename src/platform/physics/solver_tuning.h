#pragma once

// The numbers the dynamics is tuned by, and small helpers its files share.

#include "platform/core/quat.h"
#include "platform/core/vec.h"

namespace sb {

inline constexpr float kMaxAngularSpeed = 50;  // radians per second; keeps a wild spin from tearing joints
// Units per second: six times a thrown blade, and still within the trigger sweeps' reach of a step. Far
// faster, a body would fly to where positions lose their precision and squared lengths overflow.
inline constexpr float kMaxSpeed = 500;
// A body moving less than this over whole steps is still; still for long enough, it settles (its
// velocity is dropped), then sleeps with everything it is joined to or touches.
inline constexpr float kStillSpeed = 0.05f;  // units per second
inline constexpr float kStillSpin = 0.1f;    // radians per second
inline constexpr float kSettleSeconds = 0.3f;
inline constexpr float kSleepSeconds = 0.6f;

/// The angular velocity that turns `from` into `to` in `seconds`.
Vec3 TurnRate(Quat from, Quat to, float seconds);

/// `v` shortened to at most `most`; unlike ClampLength, a huge (finite) `v` keeps its direction
/// instead of overflowing on the way.
Vec3 HeldTo(Vec3 v, float most);

}  // namespace sb
