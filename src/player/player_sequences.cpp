// What the jump and run zones start and end on the player: a jump's arm and take-off, a run zone's
// move, and where the sequence ends and what ends it.
#include <utility>

#include "platform/tween/tweens.h"
#include "player/player_controller.h"

void PlayerController::ArmJump(const JumpSettings& jump) {
    // A run zone's pending switch back to running would cut the jumping animation short before
    // its take-off, and the jump would never start.
    runTween.Kill();
    JumpStarting();
    enableDashJump = jump.enableDashJump;
    enableDualWeapon = jump.enableDualWeapon;
}

void PlayerController::TakeOff() {
    runTween.Kill();
    isJumping = true;
}

void PlayerController::StartRunZone(const RunSettings& run, const sb::Component& zone) {
    runTween.Kill();  // an earlier run zone's switch back to running
    enableDualWeapon = run.enableDualWeapon;
    doNeckRotation = true;
    if (run.runType == RunType::Slide) StartSlide();
    if (run.runType == RunType::LookUp) LookUp();
    if (run.runType == RunType::LookDown) LookDown();
    // The zone's wait, not the player's: the death's killing of the root's and the model's tweens
    // leaves it to run, and it goes with the zone.
    runTween = sb::DelayedCall(run.runDelay, [self = sb::Ref<PlayerController>(*this)] {
                   PlayerController* player = self.Get();
                   if (sb::Animator* animator = player ? player->anim.Get() : nullptr)
                       animator->SetInteger(kMoveStateParameter, static_cast<int>(MoveState::Running));
               }).SetOwner(zone);
}

void PlayerController::EndRunZone() {
    JumpEnded();
    doNeckRotation = false;
}

void PlayerController::StartSequence(sb::Vec3 end, std::function<void()> endRoutine) {
    endPointPos = end;
    endAction = std::move(endRoutine);
}

void PlayerController::ClearEndAction() { endAction = nullptr; }
