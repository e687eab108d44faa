#pragma once

#include <memory>

#include "platform/animation/animator_controller.h"

/// The boss's animation machine, on its figure's model (bones as in player_rig.h), made once and
/// shared: it stands and breathes; "Throw" plays the throw, whose release calls the relay's
/// "ThrowSingle" and so the boss's ThrowSingleWeapon; while the bool "Hit" holds it reels back. The
/// float "TimeScale" sets how fast every state plays. No clip keys the neck (the boss turns it) or
/// the hand (the weapon turns it).
std::shared_ptr<const sb::AnimatorController> BossAnimatorController();
