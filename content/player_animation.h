#pragma once

#include <memory>

#include "platform/animation/animator_controller.h"

/// The player's animation machine, made once and shared: the int "MoveState" picks idle, run,
/// jump, slide, look-up or look-down on the base layer; the triggers "ActionState_1" to
/// "ActionState_6" play the hand actions on the hand layer, which then returns to rest; the float
/// "LookMul" sets how fast the look-up and look-down runs play. The clips carry, as events for the
/// relay on the model, the moments the game listens for: the jump's take-off and its dust, each
/// footfall of the runs, and the one release of each throw.
std::shared_ptr<const sb::AnimatorController> PlayerAnimatorController();
