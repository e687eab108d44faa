#pragma once

#include <memory>

#include "platform/animation/animator_controller.h"

/// The player's animation machine, made once and shared: the int "MoveState" picks idle, run,
/// jump, slide, look-up or look-down on the base layer; the triggers "ActionState_1" to
/// "ActionState_6" play the hand actions on the hand layer, which then returns to rest; the float
/// "LookMul" sets how fast the look-up and look-down runs play.
std::shared_ptr<const sb::AnimatorController> PlayerAnimatorController();
