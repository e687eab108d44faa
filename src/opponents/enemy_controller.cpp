/*
 * Drives one enemy from its first frame to its ragdoll. Two signals lead to a throw, the start of
 * slow motion and the aim line crossing the body; both end in animator triggers, and
 * ThrowSingleWeapon then reaches the weapon by operation name. Death comes through HitByPlayer or
 * DieFromExplosion, which share the same core: root volume off, isDead set, animator off, held
 * blade hidden, ragdoll woken, then pushed. The animator has to stop before the ragdoll wakes, or
 * both would move the same bones.
 */
#include "opponents/enemy_controller.h"

#include <algorithm>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "opponents/blast_death.h"
#include "opponents/enemy_weapon.h"
#include "opponents/real_time_wait.h"
#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "player/player_controller.h"
#include "player/projectile.h"
#include "services/audio_controller.h"
#include "utility/game_tags.h"
#include "utility/ragdoll.h"

namespace {

constexpr const char* kTimeScaleParameter = "TimeScale";
constexpr const char* kPreThrowTrigger = "PreThrow";
constexpr const char* kThrowTrigger = "Throw";
// The wind-up comes at this share of fireDelay.
constexpr float kPreThrowShare = 0.3f;
// Seconds of game time from the aim line's entry to the wind-up.
constexpr float kLineWindUpDelay = 0.8f;
// The ragdoll wakes this long (real time) after the hit, so the blade is seen to arrive.
constexpr float kRagdollDelay = 0.1f;
// A sword kill slows the world for a beat.
constexpr float kSwordTimeScale = 0.3f;
constexpr float kSwordTimeScaleAfter = 0.9f;
// Counted in game time: at a scale of 0.3 these 0.2 seconds last about 0.67 real seconds.
constexpr float kSwordSlowDuration = 0.2f;
constexpr float kSlashLife = 0.05f;
// Used for both the sideways and the upward part, so the whole impulse is about 184 strong.
constexpr float kSwordPush = 130;
constexpr float kBladeLift = 10;
constexpr float kBladeSpinLift = 20;
// Blood and the slash show in front of the body, toward the camera.
constexpr sb::Vec3 kInFront{0, 0, 1};
constexpr sb::Vec3 kHeadshotTextOffset{0, 0.8f, -2};
constexpr float kHeadshotTextRise = 4;
constexpr float kHeadshotTextRiseTime = 3;
// With the fade time this makes the label invisible after 2 seconds, while its 3-second rise is
// still running.
constexpr float kHeadshotTextFadeDelay = 1;
constexpr float kHeadshotTextFadeTime = 1;

// The neck looks at most 40 degrees one way and 40 the other; straight back is left alone.
float ClampNeckYaw(float y) {
    // Angles arrive as 0 to 360, so each side has its own range: 100 becomes 40, and 20 stays 20.
    if (y >= 0 && y < 180) return std::clamp(y, 0.0f, 40.0f);
    // The other side counts down from 360: 200 becomes 320, and 350 stays 350.
    if (y > 180 && y < 360) return std::clamp(y, 320.0f, 360.0f);
    return y;
}

// A missing player counts as not dead, so callers that need a player must test for one themselves.
bool PlayerIsDead() {
    const PlayerController* player = PlayerController::Instance.Get();
    return player && player->IsDead();
}

}  // namespace

void EnemyController::RegisterOperations(sb::OperationRegistrar<EnemyController>& ops) {
    ops.Add("ThrowSingleWeapon", &EnemyController::ThrowSingleWeapon)
        .Add("SlowmoStarted", &EnemyController::SlowmoStarted);
}

void EnemyController::OnCreate() {
    if (EnemyWeapon* weapon = Owner().GetComponentInChildren<EnemyWeapon>(true)) {
        enemyWeapon = *weapon;
        // Set at creation because EnemyWeapon::OnStart hangs the held blade on this point.
        weapon->throwPoint = weaponPoint;
    }
}

void EnemyController::OnStart() {
    if (sb::Transform* pivot = ragdollPivot.Get()) {
        // The same two lists go to WakeRagdoll at death, so they must stay untouched in between.
        PutRagdollToSleep(*pivot, bodies, colliders);
    }
    if (HeadShotTrigger* head = headShotTrigger.Get()) head->Owner().SetActive(true);
    if (sb::Animator* anim = animator.Get()) {
        anim->SetBool("OnRope", isOnRope);
        anim->SetBool("OnBalloon", isOnBalloon);
        // Gives 1.0 to 1.1, so enemies sharing a clip do not move in step.
        anim->SetFloat(kTimeScaleParameter, 0.9f + sb::GlobalRandom().Range(0.1f, 0.2f));
    }
    if (EnemyWeapon* weapon = enemyWeapon.Get()) weapon->spawnPoint = spawnPoint;
}

void EnemyController::OnEnable() {
    EventController::OnSlowmoStarted.Subscribe(Handler<&EnemyController::SlowmoStarted>(*this));
}

void EnemyController::OnDisable() {
    // Must name the same handler as OnEnable, or the hub would keep calling a disabled enemy.
    EventController::OnSlowmoStarted.Unsubscribe(Handler<&EnemyController::SlowmoStarted>(*this));
}

void EnemyController::OnDestroy() { sb::KillAllTweens(); }

void EnemyController::OnUpdate() {
    // After death the neck belongs to the ragdoll and must not be turned from here.
    if (isDead) return;
    // At a scale of 0.3 the parameter falls between about 3.17 and 3.5; multiplied by 0.3 that is
    // 0.95 to 1.05 of real speed.
    const float timeScale = sb::Time().TimeScale();
    // In slow motion the enemy moves at about real-time speed, a little different each frame.
    if (timeScale < 1)
        if (sb::Animator* anim = animator.Get())
            anim->SetFloat(kTimeScaleParameter, (0.85f + sb::GlobalRandom().Range(0.1f, 0.2f)) / timeScale);

    const PlayerController* player = PlayerController::Instance.Get();
    sb::Transform* neck = neckPoint.Get();
    if (!player || !neck) return;
    const sb::Vec3 toPlayer = player->GetTransform().Position() - GetTransform().Position();
    // The world rotation is set first and read back as local angles, because the clamp is relative
    // to the neck's parent. Pitch is kept and roll is zeroed.
    neck->SetRotation(sb::LookRotation(toPlayer, sb::Vec3::Up()));
    const sb::Vec3 euler = neck->LocalEulerAngles();
    neck->SetLocalEulerAngles({euler.x, ClampNeckYaw(euler.y), 0});
}

void EnemyController::SlowmoStarted() {
    const PlayerController* player = PlayerController::Instance.Get();
    if (!player) return;
    // Measured once, at the start: a player who comes within reach later does not start the
    // timers.
    if (Distance(player->GetTransform().Position(), GetTransform().Position()) > kSlowmoReach) return;
    // With the default fireDelay of 0.5 the wind-up comes at 0.15 s and the throw at 0.5 s.
    // Without delayBasedThrow only the wind-up is timed, and the throw waits for the aim line to
    // leave.
    if (delayBasedThrow) StartRoutine(ThrowAfter(fireDelay, true));
    StartRoutine(ThrowAfter(kPreThrowShare * fireDelay, false));
}

sb::Routine EnemyController::ThrowAfter(float delay, bool withThrow) {
    co_await sb::WaitSeconds(delay);
    // Asked after the wait, so a player killed in the meantime gets no further throw.
    if (!PlayerIsDead()) SetTriggerIfAlive(withThrow ? kThrowTrigger : kPreThrowTrigger);
}

sb::Routine EnemyController::PreThrowAfterLine(float delay) {
    co_await sb::WaitSeconds(delay);
    SetTriggerIfAlive(kPreThrowTrigger);
}

// A disabled controller (the enemy has died) takes no more triggers.
void EnemyController::SetTriggerIfAlive(const char* trigger) {
    if (sb::Animator* anim = animator.Get(); anim && anim->Enabled()) anim->SetTrigger(trigger);
}

// Decides nothing itself: the checks for a dead enemy, reach and an earlier throw are in
// EnemyWeapon::ThrowWeapon.
void EnemyController::ThrowSingleWeapon() {
    // Every component of the enemy's tree, whether or not it has a throw: the weapon is the one that does.
    for (sb::Component* component : Owner().GetComponentsInChildren<sb::Component>(true))
        component->Invoke("ThrowWeapon");
}

void EnemyController::OnTriggerEnter(sb::Volume& other) {
    const sb::SceneObject& object = other.Owner();
    if (object.CompareTag(GameTags::kLine) && !isDead) {
        lineFound = true;
        StartRoutine(PreThrowAfterLine(kLineWindUpDelay));
    }
    // The isDead test keeps a second blade from paying and bleeding again for the same enemy.
    if (object.CompareTag(GameTags::kBullet) && !isDead) HitByPlayer(other);
}

void EnemyController::OnTriggerExit(sb::Volume& other) {
    if (!other.Owner().CompareTag(GameTags::kLine)) return;
    // lineFound stays set, so every later exit triggers again; the weapon's hasThrow still limits
    // the enemy to one blade.
    if (lineFound && !delayBasedThrow && !PlayerIsDead())
        if (sb::Animator* anim = animator.Get()) anim->SetTrigger(kThrowTrigger);
}

// Kinematic stops physics from moving the root, and with the capsule off that volume no longer
// meets blades or a barrel's sweep.
void EnemyController::LeaveRootVolume() {
    if (sb::Body* root = Owner().GetComponent<sb::Body>()) root->isKinematic = true;
    if (sb::CapsuleVolume* capsule = Owner().GetComponent<sb::CapsuleVolume>()) capsule->SetEnabled(false);
}

void EnemyController::HitByPlayer(sb::Volume& contact) {
    sb::SceneObject& hit = contact.Owner();
    // The sword carries no projectile; a thrown blade does.
    const bool sword = hit.GetComponent<Projectile>() == nullptr;

    EventController::PlayLightHaptic();
    EventController::OnEnemyKillCalled(kKillMoney);
    AudioController::Instance().PlayHitAudio();
    LeaveRootVolume();

    // Spawned at the contact and turned so its up axis follows the blade's right axis. The
    // position is provisional: one of the two branches below replaces it.
    sb::SceneObject* bloodCopy = nullptr;
    if (sb::SceneObject* pattern = blood.Get()) {
        bloodCopy = &GetWorld().Spawn(*pattern, hit.GetTransform().Position(), sb::Quat::Identity());
        bloodCopy->GetTransform().SetRotation(sb::FromToRotation(sb::Vec3::Up(), hit.GetTransform().Right()));
    }
    if (sword) SwordSlash();
    HeadShotTrigger* head = headShotTrigger.Get();
    // The flag is read only here, so the blade must have touched the head volume before this body
    // contact. A sword never scores a head shot.
    if (head && head->headShotFound && !sword) {
        AudioController::Instance().PlayHeadshotAudio();
        if (bloodCopy) bloodCopy->GetTransform().SetPosition(head->GetTransform().Position() - kInFront);
        ShowHeadshotText();
    } else if (bloodCopy) {
        bloodCopy->GetTransform().SetPosition(BloodSpot(GetTransform()));
    }

    // From here on OnUpdate, new contacts and the weapon's throw are all refused.
    isDead = true;
    if (sb::Animator* anim = animator.Get()) anim->SetEnabled(false);
    HideHeldBlade();
    // The contact travels as a reference because the blade may be destroyed during the wait;
    // whether it was a sword is settled beforehand for the same reason.
    StartRoutine(RagdollAfterHit(kRagdollDelay, sword, hit));
}

void EnemyController::SwordSlash() {
    sb::Time().SetTimeScale(kSwordTimeScale);
    const PlayerController* player = PlayerController::Instance.Get();
    // Without a player or a slash template only the slow-down happens.
    if (sb::SceneObject* pattern = player ? player->slash.Get() : nullptr) {
        sb::SceneObject& copy = GetWorld().Spawn(*pattern, GetTransform().Position() - kInFront, sb::Quat::Identity());
        copy.SetActive(true);
        // The copy starts unrotated, so this turns its right axis onto the template's.
        copy.GetTransform().SetRotation(
            sb::FromToRotation(copy.GetTransform().Right(), pattern->GetTransform().Right()));
        GetWorld().Destroy(copy, kSlashLife);
    }
    StartRoutine(TimeScaleBackAfter(kSwordSlowDuration));
}

sb::Routine EnemyController::TimeScaleBackAfter(float delay) {
    co_await sb::WaitSeconds(delay);
    // The world settles at 0.9 rather than full speed.
    sb::Time().SetTimeScale(kSwordTimeScaleAfter);
}

void EnemyController::ShowHeadshotText() {
    sb::Label* label = headshotText.Get();
    HeadShotTrigger* head = headShotTrigger.Get();
    if (!label || !head) return;
    sb::Transform& text = label->GetTransform();
    // Detached with its world placement kept, so the label does not follow the body.
    text.SetParent(nullptr, true);
    label->Owner().SetActive(true);
    text.SetRotation(sb::Quat::Identity());
    text.SetPosition(head->GetTransform().Position() + kHeadshotTextOffset);
    // Read after the label is placed: with the head at height 1.5 it starts at 2.3 and rises to
    // 6.3. Real time keeps slow motion from stretching it.
    sb::MoveAxisTo(text, sb::TweenAxis::Y, text.Position().y + kHeadshotTextRise, kHeadshotTextRiseTime).SetRealTime();
    sb::FadeTo(*label, 0, kHeadshotTextFadeTime).SetDelay(kHeadshotTextFadeDelay).SetRealTime();
}

void EnemyController::HideHeldBlade() {
    // After a throw the held blade has been destroyed and there is nothing left to hide.
    if (EnemyWeapon* weapon = enemyWeapon.Get())
        if (sb::SceneObject* held = weapon->starThrow.Get()) held->SetActive(false);
}

sb::Routine EnemyController::RagdollAfterHit(float realDelay, bool sword, sb::Ref<sb::SceneObject> contact) {
    co_await WaitRealSeconds(realDelay);
    // Comes before the pushes, since a body still asleep as kinematic would not respond to an
    // impulse.
    WakeRagdoll(bodies, colliders);
    sb::Body* pivotBody = ragdollPivot ? ragdollPivot->Owner().GetComponent<sb::Body>() : nullptr;
    if (pivotBody && sword) {
        const PlayerController* player = PlayerController::Instance.Get();
        // Without a player the sideways part is zero and the body is only pushed up.
        const sb::Vec3 right = player ? player->GetTransform().Right() : sb::Vec3{};
        pivotBody->AddImpulseAtPosition(right * kSwordPush + sb::Vec3::Up() * kSwordPush, GetTransform().Position());
    } else if (pivotBody) {
        // The blade has flown on since the hit: its velocity and place now.
        sb::Vec3 v;
        // Stands in as the point of impact if the blade no longer exists.
        sb::Vec3 at = GetTransform().Position();
        if (sb::SceneObject* blade = contact.Get()) {
            if (const sb::Body* body = blade->GetComponent<sb::Body>()) v = body->velocity;
            at = blade->GetTransform().Position();
        }
        // A blade flying at (6, 0, 0) gives an impulse of (6, 10, 0) here and a spin of (6, 20, 0)
        // below.
        pivotBody->AddImpulseAtPosition(v + sb::Vec3::Up() * kBladeLift, at);
        pivotBody->AddRelativeTorqueImpulse(v + sb::Vec3::Up() * kBladeSpinLift);
    }
    if (sendUnFreezeEvent) EventController::OnSendUnfreezeEventCalled(true);
}

// Unlike a blade hit, this wakes the ragdoll at once, because the blast's push follows in the same
// call.
void EnemyController::DieFromExplosion(sb::Vec3 center, float forceMultiplier) {
    EventController::OnEnemyKillCalled(kKillMoney);
    AudioController::Instance().PlayHitAudio();

    if (sb::Animator* anim = animator.Get()) anim->SetEnabled(false);
    // Leaves its parent in place, so a moving parent cannot drag the ragdoll along.
    GetTransform().SetParent(nullptr, true);
    HideHeldBlade();

    LeaveRootVolume();
    isDead = true;

    WakeRagdoll(bodies, colliders);
    FallFromBlast(Owner(), ragdollPivot ? ragdollPivot->Owner().GetComponent<sb::Body>() : nullptr, blood.Get(), center,
                  forceMultiplier);
    if (sendUnFreezeEvent) EventController::OnSendUnfreezeEventCalled(true);
}
