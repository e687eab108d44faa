// The state operations that the zones, the dash and the animation events call.
#include "events/event_controller.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tweens.h"
#include "player/explosion_receiver.h"
#include "player/player_controller.h"
#include "services/audio_controller.h"
#include "utility/game_layers.h"

namespace {

// How long after a dash jump lands the dash's weapons and swords go back (game time).
constexpr float kDashResetDelay = 0.5f;
// How far above the player the explosion reaches, and how it treats what it reaches.
constexpr float kExplosionReach = 10;
constexpr float kExplodeDelay = 0.05f;
constexpr float kExplodeForceMultiplier = 0.5f;

}  // namespace

void PlayerController::JumpStarting() {
    doNeckRotation = true;
    SetMoveState(MoveState::Jumping);
}

void PlayerController::JumpEnded() {
    for (int i = 0; i < 2; ++i)
        if (WeaponController* hand = Hand(i)) hand->ResetLocalPos();
    SetMoveState(MoveState::Running);
    if (!enableDashJump) return;
    // Every landing of a dash jump schedules its own reset; none outlives the player.
    sb::DelayedCall(kDashResetDelay, [this] {
        enableDualWeapon = false;
        enableDashJump = false;
        if (WeaponController* second = Hand(1)) second->enableWeapon = false;
        if (sb::SceneObject* sword = Need(swordObject, "swordObject")) sword->SetActive(false);
        if (sb::SceneObject* back = Need(backSword, "backSword")) back->SetActive(true);
    }).SetOwner(*this);
}

void PlayerController::StartSlide() {
    for (int i = 0; i < 2; ++i) {
        WeaponController* hand = Hand(i);
        if (!hand) continue;
        // The world up axis taken off the local position as it is: the hands drop along their own up.
        sb::Transform& t = hand->GetTransform();
        t.SetLocalPosition(t.LocalPosition() - t.Up() * 0.5f);
    }
    SetMoveState(MoveState::Sliding);
}

void PlayerController::LookUp() { SetMoveState(MoveState::RunLookUp); }

void PlayerController::LookDown() { SetMoveState(MoveState::RunLookDown); }

void PlayerController::ActivateWeapons(bool enable, bool disableSlomo) {
    if (enable && !disableSlomo) EventController::OnSlowmoStartedCalled();
    if (WeaponController* second = Hand(1)) second->enableWeapon = enableDualWeapon;
    for (int i = 0; i < 2; ++i)
        if (WeaponController* hand = Hand(i)) hand->ActivateWeapon(enable);
}

void PlayerController::SendExplosion(float radius) {
    const sb::Vec3 center = GetTransform().Position();
    const std::vector<sb::PhysicsHit> hits = sb::Physics().SphereCastAll(
        center, radius, sb::Vec3::Up(), kExplosionReach, sb::LayerMask::Layer(GameLayers::kObject));
    for (const sb::PhysicsHit& hit : hits)
        if (auto* receiver = hit.volume->Owner().GetComponent<ExplosionReceiver>())
            receiver->StartExplode(center, kExplodeDelay, kExplodeForceMultiplier);
}

void PlayerController::SendExplosionOperation(const sb::MessageArg& arg) {
    if (std::holds_alternative<std::monostate>(arg)) return SendExplosion();
    float radius = 0;
    if (sb::ConvertArg(arg, radius, "SendExplosion")) SendExplosion(radius);
}

void PlayerController::EnableRunParticle() {
    // The running clip comes back a little before a jump lands; its footfalls wait for the ground.
    if (isJumping) return;
    AudioController::Instance().PlayFootStep();
    if (sb::ParticleEffect* dust = Need(runParticle, "runParticle")) dust->Play();
}

void PlayerController::EnableJumpParticle() {
    if (sb::ParticleEffect* dust = Need(jumpParticle, "jumpParticle")) dust->Play();
}
