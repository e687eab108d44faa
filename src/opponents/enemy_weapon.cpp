/*
 * Puts one randomly chosen blade in the enemy's hand and later replaces it with a flying copy.
 * OnCreate finds the enemy and disables a weapon without templates; OnStart picks weaponIndex and
 * spawns the held blade. ThrowWeapon, invoked by name from EnemyController, uses that same index,
 * so the blade that flies matches the one that was held. hasThrow makes the throw a one-time
 * event.
 */
#include "opponents/enemy_weapon.h"

#include <string>

#include "opponents/bullet.h"
#include "opponents/enemy_controller.h"
#include "platform/core/log.h"
#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"
#include "player/player_controller.h"
#include "services/audio_controller.h"
#include "utility/tween_rotate_anim.h"

namespace {

// How the blade sits in the hand.
constexpr sb::Vec3 kHeldAngles{-90, 35, 0};

}  // namespace

void EnemyWeapon::RegisterOperations(sb::OperationRegistrar<EnemyWeapon>& ops) {
    ops.Add("ThrowWeapon", &EnemyWeapon::ThrowWeapon);
}

void EnemyWeapon::OnCreate() {
    if (EnemyController* enemy = Owner().GetComponentInParent<EnemyController>(true)) enemyController = *enemy;
    if (sb::Transform* line = aimLine.Get()) line->Owner().SetActive(false);
    if (weaponTemplates.empty()) {
        // Refused here, where the scene is built, rather than a pick from an empty range later.
        const std::string of = enemyController ? " of '" + enemyController->Owner().Name() + "'" : "";
        sb::Log("EnemyWeapon on '" + Owner().Name() + "'" + of +
                ": no weaponTemplates, so it holds and throws nothing");
        // ThrowWeapon tests Enabled(), which keeps it from indexing the empty list.
        SetEnabled(false);
    }
}

void EnemyWeapon::OnStart() {
    // The upper bound is excluded, so three templates give 0, 1 or 2.
    weaponIndex = sb::GlobalRandom().Range(0, static_cast<int>(weaponTemplates.size()));
    sb::SceneObject* pattern = weaponTemplates[weaponIndex].Get();
    sb::Transform* from = spawnPoint.Get();
    if (!pattern || !from) return;
    sb::SceneObject& held = GetWorld().Spawn(*pattern, from->Position(), sb::Quat::Identity(), throwPoint.Get());
    // Replaces the spawn position: under its new parent the blade sits exactly at the hand.
    held.GetTransform().SetLocalPosition({0, 0, 0});
    held.GetTransform().SetLocalEulerAngles(kHeldAngles);
    if (sb::Body* body = held.GetComponent<sb::Body>()) {
        body->isKinematic = false;
        body->interpolate = false;
    }
    starThrow = held;
}

void EnemyWeapon::ThrowWeapon() {
    const PlayerController* player = PlayerController::Instance.Get();
    const EnemyController* enemy = enemyController.Get();
    // All refusals come before hasThrow is set, so a refused request does not use up the throw.
    if (hasThrow || !Enabled() || (enemy && enemy->isDead) || !player || player->IsDead()) return;
    const sb::Transform* model = player->model.Get();
    // Aims at the visible model when there is one, otherwise at the player's root.
    const sb::Vec3 target = model ? model->Position() : player->GetTransform().Position();
    const sb::Vec3 from = GetTransform().Position();
    if (Distance(from, target) > kThrowReach) return;  // a later request in reach may still throw

    hasThrow = true;
    AudioController::Instance().PlayThrowBladeAudio();
    GetTransform().SetRotation(sb::FromToRotation(sb::Vec3::Right(), target - from));
    if (sb::SceneObject* held = starThrow.Get()) {
        // Hidden as well as destroyed, so the held blade and its flying copy are not seen
        // together.
        held->SetActive(false);
        GetWorld().Destroy(*held);
    }

    sb::SceneObject* pattern = weaponTemplates[weaponIndex].Get();
    sb::Transform* spawn = spawnPoint.Get();
    if (!pattern || !spawn) return;
    const sb::Vec3 start = spawn->Position();
    sb::SceneObject& blade = GetWorld().Spawn(*pattern, start, sb::Quat::Identity());
    sb::Transform& root = blade.GetTransform();
    sb::Transform* model3d = root.ChildCount() > 0 ? &root.Child(0) : nullptr;
    if (model3d)
        if (TweenRotateAnim* spin = model3d->Owner().GetComponent<TweenRotateAnim>()) spin->SetEnabled(true);
    // The template's volume is off, so only a thrown blade can hit anything.
    if (sb::BoxVolume* volume = blade.GetComponent<sb::BoxVolume>()) volume->SetEnabled(true);

    // Not normalised: from (0, 1, 0) to (3, 1, 4) it is (3, 0, 4), length 5, and the bullet
    // receives that full length.
    const sb::Vec3 d = target - start;
    if (model3d) model3d->SetRotation(sb::FromToRotation(sb::Vec3::Right(), -d));
    if (Bullet* bullet = blade.GetComponent<Bullet>()) {
        bullet->velocity = d;
        bullet->SetVelocity();
    }
    // Comes last, so a throw that could spawn no blade leaves the tween speed alone.
    sb::SetTweenSpeed(kThrowTweenSpeed);
}
