#pragma once

#include <memory>

#include "platform/animation/animator_controller.h"

/// The enemies' animation machine, on the figure's model (bones as in player_rig.h): a base layer
/// that poses the body standing, hanging on a rope ("OnRope") or under a balloon ("OnBalloon"), and
/// an arm layer over the right arm that winds up on "PreThrow" and throws on "Throw", whose release
/// event ("ThrowSingle") the relay passes up to the enemy. "TimeScale" is the speed of every state.
/// The neck is keyed in no clip: the enemy turns it toward the player.
std::shared_ptr<const sb::AnimatorController> EnemyAnimatorController();

/// The hostages' machine: one kneeling, pleading loop.
std::shared_ptr<const sb::AnimatorController> HostageAnimatorController();

/// Seconds into the enemy's throw clip at which it lets the blade go (at a "TimeScale" of 1).
inline constexpr float kEnemyThrowRelease = 0.15f;
