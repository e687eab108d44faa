/*
 * Bobs the balloon rig on an endless tween while a repeating call polls the enemy. Once the enemy
 * is dead, that call stops the bob, frees the balloon and cancels itself.
 */
#include "opponents/balloon_enemy.h"

#include "opponents/enemy_controller.h"
#include "platform/tween/tweens.h"

namespace {

constexpr float kBobHeight = 1;
constexpr float kBobTime = 1.5f;
constexpr float kReleaseSpeed = 5;

}  // namespace

void BalloonEnemy::RegisterOperations(sb::OperationRegistrar<BalloonEnemy>& ops) {
    ops.Add("CustomUpdate", &BalloonEnemy::CustomUpdate);
}

void BalloonEnemy::OnStart() {
    CallRepeating("CustomUpdate", kFirstCheck, kCheckInterval);
    sb::Transform& rig = GetTransform();
    sb::LocalMoveAxisTo(rig, sb::TweenAxis::Y, rig.LocalPosition().y + kBobHeight, kBobTime)
        .SetLoops(sb::kEndless, sb::LoopKind::Yoyo)
        .SetEase(sb::Ease::InOutSine)
        .SetRealTime();
}

void BalloonEnemy::CustomUpdate() {
    const EnemyController* hanging = enemy.Get();
    // An unset enemy does not count as dead, so the rig bobs on.
    if (!hanging || !hanging->isDead) return;
    sb::KillTweens(GetTransform());
    if (sb::Body* body = balloon.Get()) {
        // A kinematic body is not moved by its velocity, so this comes first.
        body->isKinematic = false;
        body->velocity = sb::Vec3::Up() * kReleaseSpeed;
    }
    CancelCall("CustomUpdate");
}
