#pragma once

// The steps the jump and run zones share: the camera follow point's shift and its undoing, the
// hands' angles and the aim sweep, slow motion and the unfreeze that ends it.

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/tween/ease.h"

class PlayerController;

namespace ZoneMoves {

/// The world's speed while a sequence runs, and after an enemy has ended the slow motion.
inline constexpr float kSlowMotionTimeScale = 0.2f;
inline constexpr float kUnfreezeTimeScale = 0.8f;
/// Real-time seconds of the follow point's shift at a jump zone's and a run zone's entry, and of
/// its undoing at either zone's end.
inline constexpr float kJumpFollowShift = 0.8f;
inline constexpr float kRunFollowShift = 0.6f;
inline constexpr float kFollowShiftBack = 0.8f;

/// The zone a step runs for: its waits die with it, and a reference the step misses is logged
/// under its name.
struct Zone {
    const sb::Component& self;
    sb::MissingReferences& missing;
};

/// Kills the follow point's tweens and moves it by `offset` in x and y, its local z to 0, over
/// `seconds` of real time.
void ShiftFollowPoint(Zone zone, PlayerController& player, sb::Vec2 offset, float seconds);
/// Moves it back by `offset`, its local z to 0, over kFollowShiftBack of real time.
void UndoFollowPointShift(Zone zone, PlayerController& player, sb::Vec2 offset);

/// The second hand's local angles to (0, 0, `angle`).
void SetSecondHandAngle(Zone zone, PlayerController& player, float angle);
/// The aiming hand's local angles to (0, 0, `start`), then a turn to (0, 0, `end`) over `duration`
/// of game time.
void SweepAim(Zone zone, PlayerController& player, float start, float end, float duration, sb::Ease ease);

/// Time scale 0.2 and the slow-motion sound.
void StartSlowMotion();
/// An enemy has ended the slow motion: the hands go off at once, and the world runs at 0.8 a tenth
/// of a second of game time later. The wait dies with the zone.
void Unfreeze(Zone zone);

}  // namespace ZoneMoves
