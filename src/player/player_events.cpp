// What the player does when the hub tells it the level has ended or the jump has taken off.
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "screens/screen_calls.h"

namespace {

// The pause before the level-complete screen, in real time: the slow motion must not stretch it.
constexpr float kLevelCompleteScreenDelay = 1;
// The dash sword comes out a moment after the take-off (game time).
constexpr float kDashSwordDelay = 0.1f;

}  // namespace

void PlayerController::OnLevelComplete() {
    if (sb::VirtualCamera* camera = Need(cvm, "cvm")) camera->SetEnabled(false);
    sb::DelayedCall(kLevelCompleteScreenDelay,
                    [this] {
                        SetMoveState(MoveState::Idle);
                        ScreenCalls::ShowLevelComplete();
                    })
        .SetRealTime()
        .SetOwner(*this);
}

void PlayerController::OnLevelFailed() {
    if (sb::VirtualCamera* camera = Need(cvm, "cvm")) camera->SetEnabled(false);
    SetMoveState(MoveState::Idle);
}

void PlayerController::OnPlayerJump() {
    if (!enableDashJump) return;
    if (sb::Animator* animator = Need(anim, "anim")) animator->SetTrigger(ActionStateTrigger(ActionState::Unsheathe));
    sb::DelayedCall(kDashSwordDelay, [this] {
        if (sb::SceneObject* sword = Need(dashSword, "dashSword")) sword->SetActive(true);
        if (sb::SceneObject* sword = Need(swordObject, "swordObject")) sword->SetActive(true);
        if (sb::SceneObject* back = Need(backSword, "backSword")) back->SetActive(false);
    }).SetOwner(*this);
}
