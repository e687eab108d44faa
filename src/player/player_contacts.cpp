// What touches the player: the ground it lands on after a jump, and the enemy blade that kills it.
#include <string>

#include "events/event_controller.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "player/projectile.h"
#include "services/audio_controller.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"
#include "utility/ragdoll.h"

void PlayerController::OnTriggerEnter(sb::Volume& other) {
    const sb::SceneObject& object = other.Owner();
    if (object.Layer() == GameLayers::kGround && isJumping && !isDead) StartMoving();
    // A blade that arrives after the death finds nothing left to do.
    if (object.CompareTag(GameTags::kEnemyBullet) && !isDead) Die(other);
}

void PlayerController::StartMoving() {
    doNeckRotation = false;
    isJumping = false;
    if (rBody) rBody->useGravity = false;
    if (sb::AudioSource* sound = Need(AudioController::Instance().landing, "AudioController.landing")) sound->Play();
    if (sb::VirtualCamera* camera = Need(cvm, "cvm")) {
        sb::PathFollower* walker = Need(splineWalker, "splineWalker");
        if (camera->Enabled()) {
            if (walker) walker->SetEnabled(true);
        } else if (sb::Animator* animator = Need(anim, "anim")) {
            animator->Reset();  // the level is over: the player stays where it landed
        }
    }
    if (sb::PathFollower* walker = Need(splineWalker, "splineWalker")) walker->ResetPosition();
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    if (sb::Transform* neck = Need(neckTransform, "neckTransform")) neck->SetLocalEulerAngles(initNeckRotation);
}

void PlayerController::Die(sb::Volume& blade) {
    sb::SceneObject& bladeObject = blade.Owner();
    const sb::Vec3 hitPoint = bladeObject.GetTransform().Position();

    EventController::PlayMediumHaptic();
    sb::SetTweenSpeed(1);  // an enemy throw may have slowed the tween layer
    sb::Animator* animator = Need(anim, "anim");
    if (animator && animator->GetTransform().Parent()) sb::KillTweens(*animator->GetTransform().Parent());
    blade.SetEnabled(false);
    if (sb::PathFollower* walker = Need(splineWalker, "splineWalker")) walker->SetEnabled(false);
    if (sb::AudioSource* sound = Need(AudioController::Instance().playerDead, "AudioController.playerDead"))
        sound->Play();
    if (sb::SceneObject* blood = Need(bloodTemplate, "bloodTemplate")) {
        sb::SceneObject& copy = GetWorld().Spawn(*blood, hitPoint, sb::Quat::Identity());
        copy.GetTransform().SetRotation(sb::FromToRotation(sb::Vec3::Up(), bladeObject.GetTransform().Right()));
        // A thrown blade bleeds on the body it reached, not where its volume happened to touch.
        if (bladeObject.GetComponent<Projectile>())
            if (sb::Transform* body = Need(model, "model")) copy.GetTransform().SetPosition(body->Position());
    }
    if (sb::VirtualCamera* camera = Need(cvm, "cvm")) camera->SetEnabled(false);  // the view stays where it is
    isDead = true;
    sb::Transform& root = GetTransform();
    sb::KillTweens(root);
    if (root.ChildCount() > 0) sb::KillTweens(root.Child(0));
    if (rBody) {
        rBody->isKinematic = false;
        rBody->useGravity = true;
    }
    ActivateWeapons(false, false);
    if (animator) animator->SetEnabled(false);
    sb::Vec3 push;
    if (const sb::Body* bladeBody = blade.AttachedBody())
        push = bladeBody->velocity;
    else
        sb::Log("PlayerController on '" + Owner().Name() + "': the blade '" + bladeObject.Name() +
                "' has no body, so the ragdoll falls without its push");
    // Only the ragdoll falls; the root stays where it was hit.
    if (rBody) rBody->isKinematic = true;
    WakeRagdoll(bodies, colliders);
    if (sb::Transform* pivot = ragdollPivot.Get()) {
        if (sb::Body* pivotBody = pivot->Owner().GetComponent<sb::Body>())
            pivotBody->AddImpulseAtPosition(push, hitPoint);
        else
            missing_.Report(*this, "Body on ragdollPivot");
    }
    EventController::OnLevelFailedCalled();
}
