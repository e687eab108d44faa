#pragma once

#include <vector>

#include "opponents/head_shot_trigger.h"
#include "platform/animation/animator.h"
#include "platform/core/vec.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/label.h"

class EnemyWeapon;

/// An enemy beside the path. While alive it keeps its head on the player and, when slow motion
/// starts near it or the player's aim line sweeps over it, winds up and throws its blade. One hit
/// of the player's blade or sword, or a blast, kills it for good: it drops as a ragdoll, bleeds, and
/// the kill is reported (5). The throw itself is its weapon's (EnemyWeapon).
class EnemyController : public sb::ComponentOf<EnemyController> {
public:
    /// How near the player must be when slow motion starts for the enemy to throw on its own.
    static constexpr float kSlowmoReach = 20;
    /// What every enemy death earns.
    static constexpr int kKillMoney = 5;

    sb::Ref<sb::SceneObject> blood;
    /// Throws on a timer after slow motion starts, and not when the aim line leaves it.
    bool delayBasedThrow = false;
    /// Its death ends the slow-motion sequence.
    bool sendUnFreezeEvent = false;
    /// Seconds of game time from the start of slow motion to the timed throw (the wind-up at 0.3 ×).
    float fireDelay = 0.5f;
    sb::Ref<sb::Animator> animator;
    /// Where its blade is spawned; handed to the weapon.
    sb::Ref<sb::Transform> spawnPoint;
    /// The hand bone that holds the blade; handed to the weapon.
    sb::Ref<sb::Transform> weaponPoint;
    sb::Ref<sb::Transform> ragdollPivot;
    bool isOnRope = false;
    bool isOnBalloon = false;
    sb::Ref<sb::Transform> neckPoint;
    sb::Ref<HeadShotTrigger> headShotTrigger;
    /// The floating head-shot label; a child of the enemy until a head hit sends it up.
    sb::Ref<sb::Label> headshotText;
    /// Set once at death, never cleared.
    bool isDead = false;
    std::vector<sb::Ref<sb::Body>> bodies;
    std::vector<sb::Ref<sb::Volume>> colliders;
    sb::Ref<EnemyWeapon> enemyWeapon;
    /// The aim line has entered the body volume at least once.
    bool lineFound = false;

    /// The hub's start of slow motion: within reach, the wind-up and (delay-based) the throw.
    void SlowmoStarted();
    /// Asks every component of the enemy and its descendants to throw (the throw clip's release).
    void ThrowSingleWeapon();
    /// Death by a blast at `center`; not refused when the enemy is already dead.
    void DieFromExplosion(sb::Vec3 center, float forceMultiplier = 1);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(sb::Volume& other) override;
    void OnTriggerExit(sb::Volume& other) override;
    void OnDestroy() override;
    static void RegisterOperations(sb::OperationRegistrar<EnemyController>& ops);

private:
    void HitByPlayer(sb::Volume& contact);
    /// The sword's slash and its short slow-down.
    void SwordSlash();
    /// The label rises from the head and fades.
    void ShowHeadshotText();
    void HideHeldBlade();
    void SetTriggerIfAlive(const char* trigger);
    /// The root's own body and capsule step aside for the ragdoll.
    void LeaveRootVolume();
    sb::Routine ThrowAfter(float delay, bool withThrow);
    sb::Routine PreThrowAfterLine(float delay);
    sb::Routine TimeScaleBackAfter(float delay);
    sb::Routine RagdollAfterHit(float realDelay, bool sword, sb::Ref<sb::SceneObject> contact);
};
