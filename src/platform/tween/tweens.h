#pragma once

// The tween layer as components use it: tweens of transforms and floats, the jump arc, delayed
// calls, sequences, and killing by target. Everything is made in the current world and counts its
// time from the frame after it was made, on game time unless set to real time, times TweenSpeed().

#include <functional>

#include "platform/core/vec.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_speed.h"

namespace sb {

class Object;
class Transform;

/// One axis of a position or a scale.
enum class TweenAxis : uint8_t { X, Y, Z };

/// Which axes an added rotation turns about: the parent's (composed on the parent side) or the
/// object's own (composed on its own side).
enum class RotateAbout : uint8_t { ParentAxes, OwnAxes };

/// World position to `position`.
Tween MoveTo(Transform& transform, Vec3 position, float duration);
/// Local position to `position`.
Tween LocalMoveTo(Transform& transform, Vec3 position, float duration);
/// One axis of the world position; the other two stay as they are each frame.
Tween MoveAxisTo(Transform& transform, TweenAxis axis, float value, float duration);
/// One axis of the local position.
Tween LocalMoveAxisTo(Transform& transform, TweenAxis axis, float value, float duration);

/// Local rotation to Euler angles by the short way: from the transform's Euler read-back, each
/// angle's change wrapped into ±180°. Relative: the angles are added in full, no wrapping.
Tween RotateTo(Transform& transform, Vec3 eulerDegrees, float duration);
/// Adds a rotation to the local rotation: at eased fraction f the rotation is the start rotation
/// and a turn of f × `eulerDegrees` (Euler, z then x then y) about the parent's or the object's own
/// axes. The amount is interpolated, so −360 about z is one full turn.
Tween RotateBy(Transform& transform, Vec3 eulerDegrees, float duration, RotateAbout about);

/// Local scale to the same value on every axis.
Tween ScaleTo(Transform& transform, float uniform, float duration);
/// Local scale to a value per axis.
Tween ScaleTo(Transform& transform, Vec3 scale, float duration);
/// One axis of the local scale.
Tween ScaleAxisTo(Transform& transform, TweenAxis axis, float value, float duration);

/// The jump arc of the world position to `end`: see JumpArcPoint; u is the eased fraction (the
/// default ease unless set otherwise).
Tween JumpTo(Transform& transform, Vec3 end, float jumpPower, float duration);
/// The point of a jump arc from `start` to `end` at fraction u: straight across in x and z, and in y
/// a parabola of peak `jumpPower` at u = 0.5 on top of an OutQuad climb or drop to the end height.
Vec3 JumpArcPoint(Vec3 start, Vec3 end, float jumpPower, float u);

/// A float field of `target` (the field must live as long as the target: inside it, say).
Tween TweenFloat(Object& target, float& field, float to, float duration);
/// Any float through a getter and a setter, for `target`: the tween is found by it and stops
/// writing, without completing, once it is destroyed.
Tween TweenFloat(Object& target, std::function<float()> get, std::function<void(float)> set, float to, float duration);

/// Runs `call` after `delay` seconds. It has no target: kill-by-target leaves it alone (SetTarget
/// or SetOwner tie it to an object).
Tween DelayedCall(float delay, std::function<void()> call);

/// An empty sequence to build.
Sequence NewSequence();

/// Kills the tweens found by exactly this object (not its children's, not its components'). Returns
/// how many. With `complete` each jumps to its end value and runs its completion first.
int KillTweens(const Object& target, bool complete = false);
/// Kills every tween, sequence and delayed call of the current world.
int KillAllTweens(bool complete = false);
/// True while a tween found by this object is active.
bool IsTweening(const Object& target);

}  // namespace sb
