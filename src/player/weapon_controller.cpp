/*
 * Switches one throwing hand on and off and turns a release into a flying blade.
 * PlayerController::Throw first freezes the aim in pastAimLineDir; later ThrowSingleWeapon calls
 * FireWeapon on each hand that is on, which spends from the star budget both hands share. An
 * unfreeze event also turns the hand off, through a subscription held from OnEnable to OnDisable.
 */
#include "player/weapon_controller.h"

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "opponents/head_shot_trigger.h"
#include "platform/core/quat.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "player/projectile.h"
#include "services/audio_controller.h"
#include "utility/game_layers.h"

namespace {

// How far ahead of the hand a throw's line marks a head, and the only layer it sees.
constexpr float kHeadHitReach = 20;
constexpr sb::LayerMask kHeadHitLayers = sb::LayerMask::Layer(GameLayers::kHead);

}  // namespace

int WeaponController::StarLeft = kStarsAtStart;

// PlayerController::StartSlide takes 0.5 off the current position each time, so the way back needs
// this fixed position, not an added 0.5.
void WeaponController::OnStart() { initLocalPos = GetTransform().LocalPosition(); }

void WeaponController::OnEnable() {
    EventController::SendUnfreezeEvent.Subscribe(Handler<&WeaponController::SendUnfreezeEvent>(*this));
}

void WeaponController::OnDisable() {
    EventController::SendUnfreezeEvent.Unsubscribe(Handler<&WeaponController::SendUnfreezeEvent>(*this));
}

void WeaponController::ActivateWeapon(bool enable) {
    if (!enableWeapon) return;
    weaponOnline = enable;
    if (sb::SceneObject* line = missing_.Need(aimLine, *this, "aimLine")) line->SetActive(enable);
}

void WeaponController::ResetLocalPos() { GetTransform().SetLocalPosition(initLocalPos); }

void WeaponController::SendUnfreezeEvent(bool) { ActivateWeapon(false); }

void WeaponController::FireWeapon() {
    if (!enableWeapon) return;
    if (const PlayerController* player = PlayerController::Instance.Get(); player && player->IsDead()) return;
    // Both hands release on the last star: the second is refused, as the star panel has no icon below 1.
    if (StarLeft < 1) return;

    // Sent before the count drops, because the HUD picks the icon to shrink from a count that
    // still includes this star.
    EventController::OnStarThrowCalled();
    EventController::PlayLightHaptic();
    AudioController::Instance().PlayThrowBladeAudio();
    --StarLeft;

    sb::Transform* from = missing_.Need(spawnPoint, *this, "spawnPoint");
    if (!from) return;
    // Read at the release: only the direction comes from the tap, so the blade leaves from where
    // the hand is now.
    const sb::Vec3 origin = from->Position();
    if (sb::SceneObject* blade = missing_.Need(bulletTemplate, *this, "bulletTemplate")) {
        sb::SceneObject& copy = GetWorld().Spawn(*blade, origin, sb::Quat::Identity());
        if (Projectile* projectile = copy.GetComponent<Projectile>()) {
            projectile->velocity = pastAimLineDir;
            projectile->SetVelocity();
        } else {
            // The blade stays where it appeared.
            missing_.Report(*this, "Projectile on bulletTemplate");
        }
    }

    // The ray sees the head layer alone, so objects on other layers do not block it.
    sb::PhysicsHit hit;
    if (sb::Physics().Raycast(origin, pastAimLineDir, kHeadHitReach, kHeadHitLayers, hit))
        if (auto* head = hit.volume->Owner().GetComponent<HeadShotTrigger>()) head->headShotFound = true;
}
