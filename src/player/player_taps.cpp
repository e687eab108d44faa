// What a tap does during a sequence: a throw from the active hands, or in a dash jump the dash.
#include <functional>

#include "platform/core/quat.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "services/audio_controller.h"
#include "utility/game_layers.h"

namespace {

// The world runs a little slow while the dash shoots the player across.
constexpr float kDashTimeScale = 0.9f;
// How far along the aim the dash looks for ground, and how fast it gets there (units per second).
constexpr float kDashReach = 30;
constexpr float kDashSpeed = 80;
// Game-time waits of the dash: the slash on screen at its start; after arrival, the follow point
// left behind waits, then glides back; the zone's end routine runs.
constexpr float kStaticSlashTime = 0.15f;
constexpr float kFollowCopyHold = 0.1f;
constexpr float kFollowCopyGlide = 1.2f;
constexpr float kEndActionDelay = 0.05f;

constexpr const char* kAimLineField[2] = {"weaponControllers[0].aimLine", "weaponControllers[1].aimLine"};
constexpr const char* kSpawnPointField[2] = {"weaponControllers[0].spawnPoint", "weaponControllers[1].spawnPoint"};

}  // namespace

void PlayerController::TapActions() {
    const bool tap = sb::Input().PressedThisFrame();
    // In a dash jump an active hand means the tap dashes; it never throws.
    if (enableDashJump && AnyHandOnline()) {
        if (tap) Dash();
        return;
    }
    if (tap) Throw();
}

bool PlayerController::AnyHandOnline() {
    for (int i = 0; i < 2; ++i)
        if (WeaponController* hand = Hand(i); hand && hand->weaponOnline) return true;
    return false;
}

void PlayerController::Throw() {
    if (!AnyHandOnline() || WeaponController::StarLeft < 1) return;
    // The blades fly along the aim of this moment, not of the release's.
    for (int i = 0; i < 2; ++i) {
        WeaponController* hand = Hand(i);
        if (!hand) continue;
        if (sb::SceneObject* line = Need(hand->aimLine, kAimLineField[i]))
            hand->pastAimLineDir = line->GetTransform().Right();
        if (sb::Transform* point = Need(hand->spawnPoint, kSpawnPointField[i]))
            hand->pastSpawnPoint = point->Position();
    }
    const ActionState throwState = enableDualWeapon ? ActionState::ThrowTwoHand : ActionState::ThrowOneHand;
    if (sb::Animator* animator = Need(anim, "anim")) animator->SetTrigger(ActionStateTrigger(throwState));
}

void PlayerController::ThrowSingleWeapon() {
    // The budget was tested at the tap; each hand refuses on its own once it runs out.
    for (int i = 0; i < 2; ++i)
        if (WeaponController* hand = Hand(i); hand && hand->weaponOnline) hand->FireWeapon();
}

void PlayerController::Dash() {
    sb::Transform& root = GetTransform();
    // Stops the jump's arc short of its completion: the dash runs the zone's end routine itself.
    sb::KillTweens(root);
    sb::Time().SetTimeScale(kDashTimeScale);
    if (sb::SceneObject* trail = Need(playerTrail, "playerTrail")) trail->SetActive(true);
    if (WeaponController* aiming = Hand(0)) {
        sb::PhysicsHit hit;
        // No ground within reach: the dash goes to the zone's own end point.
        if (sb::Physics().Raycast(root.Position(), aiming->GetTransform().Right(), kDashReach,
                                  sb::LayerMask::Layer(GameLayers::kGround), hit))
            endPointPos = hit.point;
    }
    ActivateWeapons(false, false);
    if (sb::Transform* body = Need(model, "model")) body->SetLocalEulerAngles({0, 0, 0});
    if (sb::Animator* animator = Need(anim, "anim")) animator->SetTrigger(ActionStateTrigger(ActionState::Dash2));
    if (sb::SceneObject* slashNow = Need(staticSlash, "staticSlash")) slashNow->SetActive(true);

    // The camera stays behind on a copy of the follow point while the player shoots away.
    sb::Ref<sb::SceneObject> followCopy;
    if (sb::Transform* point = Need(followTarget, "followTarget")) {
        sb::SceneObject& copy = GetWorld().Spawn(point->Owner(), point->Position(), sb::Quat::Identity());
        followCopy = copy;
        if (sb::VirtualCamera* camera = Need(cvm, "cvm")) camera->follow = copy.GetTransform();
    }

    sb::DelayedCall(kStaticSlashTime, [this] {
        if (sb::SceneObject* slashNow = Need(staticSlash, "staticSlash")) slashNow->SetActive(false);
    }).SetOwner(*this);
    AudioController::Instance().PlaySlashAudio();
    sb::MoveTo(root, endPointPos, kDashSpeed)
        .SetSpeedBased()
        .SetEase(sb::Ease::InSine)
        .OnComplete([self = sb::Ref<PlayerController>(*this), followCopy] {
            if (PlayerController* player = self.Get()) player->DashArrived(followCopy);
        });
}

void PlayerController::DashArrived(sb::Ref<sb::SceneObject> followCopy) {
    JumpEnded();  // a dash jump's landing: the swords and the second hand go back half a second later
    if (sb::SceneObject* wave = Need(shockWave, "shockWave")) {
        wave->SetActive(true);
        sb::Transform& t = wave->GetTransform();
        sb::ParticleEffect* burst =
            t.ChildCount() > 0 ? t.Child(0).Owner().GetComponent<sb::ParticleEffect>() : nullptr;
        if (burst)
            burst->Play();
        else
            missing_.Report(*this, "ParticleEffect on shockWave's first child");
    }
    sb::DelayedCall(kFollowCopyHold, [this, followCopy] { ReturnFollowPoint(followCopy); }).SetOwner(*this);
    if (sb::SceneObject* trail = Need(playerTrail, "playerTrail")) trail->SetActive(false);
    sb::DelayedCall(kEndActionDelay, [this] {
        if (!endAction) return;
        const std::function<void()> action = endAction;  // run from a copy: the routine may touch endAction
        action();
        endAction = nullptr;
    }).SetOwner(*this);
}

void PlayerController::ReturnFollowPoint(sb::Ref<sb::SceneObject> followCopy) {
    if (sb::SceneObject* sword = Need(dashSword, "dashSword")) sword->SetActive(false);
    const sb::Ref<PlayerController> self(*this);
    auto followAgain = [self] {
        PlayerController* player = self.Get();
        if (!player) return;
        if (sb::VirtualCamera* camera = player->Need(player->cvm, "cvm")) camera->follow = player->followTarget;
    };
    sb::SceneObject* copy = followCopy.Get();
    if (!copy) return followAgain();  // gone already: nothing is left for the camera to look at
    sb::Transform& t = copy->GetTransform();
    t.SetParent(&GetTransform(), true);
    sb::LocalMoveTo(t, followTargetInitPos, kFollowCopyGlide).OnComplete([followAgain, followCopy] {
        followAgain();
        if (sb::SceneObject* done = followCopy.Get()) done->GetWorld().Destroy(*done);
    });
}
