#pragma once

#include <vector>

#include "opponents/head_shot_trigger.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/label.h"
#include "services/audio_controller.h"

class BossWeapon;

/// The opponent that ends a boss level. It takes several hits: each "Bullet" contact takes
/// `eachHitvalue` of its health and is reported with OnBossHit; a hit it survives ends the slow
/// motion and stops its throwing until the next slow-motion start. Each slow-motion start orders a
/// fake throw past the player and a real one at it; its death is a kill of 100, and the level is
/// complete 0.5 s of game time later.
class BossController : public sb::ComponentOf<BossController> {
public:
    sb::Ref<sb::SceneObject> blood;
    /// Turns the whole body toward the player's side.
    bool facePlayer = false;
    /// Game seconds from the start of slow motion to the real throw order.
    float fireDelay = 0.5f;
    /// Health one hit takes; with the defaults the sixth hit kills.
    float eachHitvalue = 0.18f;
    sb::Ref<sb::Animator> animator;
    /// Handed to the weapon: where its projectiles appear, and the hand bone that holds the blade.
    sb::Ref<sb::Transform> spawnPoint;
    sb::Ref<sb::Transform> weaponPoint;
    sb::Ref<sb::Transform> ragdollPivot;
    /// Turns toward the player, its yaw clamped; no clip keys it.
    sb::Ref<sb::Transform> neckPoint;
    sb::Ref<HeadShotTrigger> headShotTrigger;
    sb::Ref<sb::Label> headshotText;
    /// One is played at the death.
    AudioClipList bossDeadClips;
    sb::Ref<sb::AudioSource> audioSource;
    /// Set once at the death; the weapon reads it.
    bool isDead = false;
    /// The dormant ragdoll under `ragdollPivot`, collected before the first frame.
    std::vector<sb::Ref<sb::Body>> bodies;
    std::vector<sb::Ref<sb::Volume>> colliders;
    /// The first BossWeapon below the boss, found when it is created.
    sb::Ref<BossWeapon> bossWeapon;
    /// A hit has blocked the real throw until the next slow-motion start.
    bool stopThrow = false;
    float health = 1;
    /// Which side the body faces: 1, or -1 once turned toward a player at a greater x.
    int dir = 1;

    /// The hub's start of slow motion: both throw orders, in game time.
    void SlowmoStarted();
    /// The fake order: the next throw flies past the player.
    void FakeShootWeapon();
    /// The real order, unless a hit has stopped it.
    void ShootWeapon();
    /// The throw clip's release: every ThrowWeapon on the boss and below it.
    void ThrowSingleWeapon();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(sb::Volume& other) override;
    static void RegisterOperations(sb::OperationRegistrar<BossController>& ops);

private:
    void TurnNeck(sb::Vec3 toPlayer);
    void FaceThePlayer(sb::Vec3 playerPosition);
    void Hit(sb::Volume& contact);
    /// The head-shot label rises from the head and fades.
    void ShowHeadShot(sb::Vec3 headPosition);
    void Die(sb::Volume& contact);
    BossWeapon* Weapon();

    sb::MissingReferences missing_;
};
