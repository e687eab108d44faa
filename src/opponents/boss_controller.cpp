/*
 * Drives the boss from each slow-motion start to its death. A start queues a fake and a real throw
 * order; both trigger the same animation and differ only in the weapon's fakeThrow flag, which is
 * read when the clip releases the blade through ThrowSingleWeapon. Bullet contacts lead to Hit,
 * which blocks throwing and takes health, and from there to Die when none is left. Die sets
 * isDead, which ends the per-frame turning and the handling of contacts, and hands the body to the
 * ragdoll collected in OnStart.
 */
#include "opponents/boss_controller.h"

#include <algorithm>
#include <string>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "opponents/boss_weapon.h"
#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "player/player_controller.h"
#include "player/projectile.h"
#include "utility/game_tags.h"
#include "utility/ragdoll.h"

namespace {

constexpr const char* kTimeScale = "TimeScale";
constexpr const char* kThrow = "Throw";
constexpr const char* kHit = "Hit";
constexpr const char* kShootWeapon = "ShootWeapon";
constexpr const char* kFakeShootWeapon = "FakeShootWeapon";
// The fake order comes first, just after the slow motion starts.
constexpr float kFakeDelay = 0.05f;
// Real seconds the hit reaction lasts; the unfreeze after the death, in real time too.
constexpr float kHitReaction = 0.5f;
constexpr float kDeathUnfreeze = 1;
// Game seconds from the death to the level's completion.
constexpr float kDeathToComplete = 0.5f;
constexpr int kBossKillMoney = 100;
// The body's turns toward the player's side and back, in real seconds.
constexpr float kTurnToGreaterX = 0.2f;
constexpr float kTurnBack = 0.3f;
// How the head-shot label rises and fades, in real seconds.
constexpr float kLabelRise = 4;
constexpr float kLabelRiseTime = 3;
constexpr float kLabelFadeDelay = 1;
constexpr float kLabelFadeTime = 1;
constexpr sb::Vec3 kLabelFromHead{0, 0.8f, -2};
// The blood shows a little in front of where it was spilled.
constexpr sb::Vec3 kBloodForward{0, 0, 1};
// The pushes the ragdoll takes from the sword and from a blade.
constexpr float kSwordPush = 130;
constexpr float kBladeLift = 10;
constexpr float kBladeTurnLift = 20;

// The neck turns 30 degrees either way.
float ClampBossNeckYaw(float y) {
    // Angles are read as 0 to 360, so each side has its own range: 50 becomes 30, while 310, which
    // is 50 the other way, becomes 330.
    if (y >= 0 && y < 180) return std::clamp(y, 0.0f, 30.0f);
    if (y > 180 && y < 360) return std::clamp(y, 330.0f, 360.0f);
    return y;
}

PlayerController* ThePlayer() { return PlayerController::Instance.Get(); }

bool PlayerIsDead() {
    const PlayerController* player = ThePlayer();
    return player && player->IsDead();
}

}  // namespace

void BossController::RegisterOperations(sb::OperationRegistrar<BossController>& ops) {
    // CallLater and CancelCall find the two throw orders by these names, so both sides use the
    // same constants.
    ops.Add(kShootWeapon, &BossController::ShootWeapon)
        .Add(kFakeShootWeapon, &BossController::FakeShootWeapon)
        .Add("ThrowSingleWeapon", &BossController::ThrowSingleWeapon)
        .Add("SlowmoStarted", &BossController::SlowmoStarted);
}

BossWeapon* BossController::Weapon() { return missing_.Need(bossWeapon, *this, "bossWeapon"); }

void BossController::OnCreate() {
    bossWeapon = Owner().GetComponentInChildren<BossWeapon>(true);
    // The weapon's own OnStart makes no held blade without this hand bone, so it is handed over
    // already at creation.
    if (BossWeapon* weapon = Weapon()) weapon->weaponPoint = weaponPoint;
}

void BossController::OnStart() {
    if (sb::Transform* pivot = missing_.Need(ragdollPivot, *this, "ragdollPivot")) {
        // WakeRagdoll works on these two lists at the death, so they must hold just the parts put
        // to sleep here.
        bodies.clear();
        colliders.clear();
        PutRagdollToSleep(*pivot, bodies, colliders);
    }
    if (HeadShotTrigger* head = missing_.Need(headShotTrigger, *this, "headShotTrigger")) head->Owner().SetActive(true);
    // The weapon needs this point both to make the held blade and to throw: ThrowWeapon gives up
    // without it.
    if (BossWeapon* weapon = Weapon()) weapon->spawnPoint = spawnPoint;
}

void BossController::OnEnable() {
    EventController::OnSlowmoStarted.Subscribe(Handler<&BossController::SlowmoStarted>(*this));
}

void BossController::OnDisable() {
    // Names the same method and object as OnEnable, so that it removes the subscription made
    // there.
    EventController::OnSlowmoStarted.Unsubscribe(Handler<&BossController::SlowmoStarted>(*this));
}

void BossController::SlowmoStarted() {
    // Lifts both blocks that Hit sets.
    stopThrow = false;
    if (BossWeapon* weapon = Weapon()) weapon->dontThrow = false;
    // However far the player is: the weapon itself refuses a throw out of its reach.
    CallLater(kShootWeapon, fireDelay);
    // With the default fireDelay of 0.5 the fake order runs 0.45 s before the real one. A
    // fireDelay under 0.05 would turn the order round and leave fakeThrow set.
    CallLater(kFakeShootWeapon, kFakeDelay);
}

void BossController::FakeShootWeapon() {
    // Only marks the throw; the weapon reads the flag at the clip's release. If ShootWeapon has
    // cleared it by then, the blade flies at the player.
    if (BossWeapon* weapon = Weapon()) weapon->fakeThrow = true;
    if (PlayerIsDead()) return;
    if (sb::Animator* anim = missing_.Need(animator, *this, "animator")) anim->SetTrigger(kThrow);
}

void BossController::ShootWeapon() {
    if (BossWeapon* weapon = Weapon()) weapon->fakeThrow = false;
    if (stopThrow || PlayerIsDead()) return;
    if (sb::Animator* anim = missing_.Need(animator, *this, "animator")) anim->SetTrigger(kThrow);
}

void BossController::ThrowSingleWeapon() {
    // Whoever below the boss can throw does; nobody answering is no fault.
    for (sb::Component* component : Owner().GetComponentsInChildren<sb::Component>()) component->Invoke("ThrowWeapon");
}

void BossController::OnUpdate() {
    if (isDead) return;
    // The boss moves at real speed whatever the slow motion.
    if (sb::Animator* anim = missing_.Need(animator, *this, "animator"))
        anim->SetFloat(kTimeScale, 1 / sb::Time().TimeScale());
    const PlayerController* player = ThePlayer();
    if (!player) return;
    const sb::Vec3 playerPosition = player->GetTransform().Position();
    TurnNeck(playerPosition - GetTransform().Position());
    if (facePlayer) FaceThePlayer(playerPosition);
}

void BossController::TurnNeck(sb::Vec3 toPlayer) {
    sb::Transform* neck = missing_.Need(neckPoint, *this, "neckPoint");
    // A zero vector gives no direction to look in, so the neck keeps its rotation.
    if (!neck || sb::SqrLength(toPlayer) == 0) return;
    neck->SetRotation(sb::LookRotation(toPlayer, sb::Vec3::Up()));
    // The limit is relative to the neck's parent, so the world rotation is set first and read back
    // as local angles. Pitch is kept and roll is dropped.
    const sb::Vec3 euler = neck->LocalEulerAngles();
    neck->SetLocalEulerAngles({euler.x, ClampBossNeckYaw(euler.y), 0});
}

void BossController::FaceThePlayer(sb::Vec3 playerPosition) {
    // The side changes when the turn starts, so one change of side starts one turn.
    sb::Transform& root = GetTransform();
    if (playerPosition.x < root.Position().x) {
        // The turns are relative, so dir has to change together with each one; otherwise the next
        // turn would start from the wrong side.
        if (dir == -1) {
            sb::RotateBy(root, {0, -180, 0}, kTurnBack, sb::RotateAbout::OwnAxes).SetRealTime();
            dir = 1;
        }
    } else if (dir != -1) {
        // A player at exactly the boss's x is handled here too, as if at a greater x.
        sb::RotateBy(root, {0, 180, 0}, kTurnToGreaterX, sb::RotateAbout::OwnAxes).SetRealTime();
        dir = -1;
    }
}

void BossController::OnTriggerEnter(sb::Volume& other) {
    // Contacts after the death are ignored, so the kill money and the level's completion are given
    // once.
    if (isDead || !other.Owner().CompareTag(GameTags::kBullet)) return;
    Hit(other);
}

void BossController::Hit(sb::Volume& contact) {
    stopThrow = true;
    // stopThrow blocks a new order, while this flag stops a clip already playing: ThrowWeapon
    // tests it at the release.
    if (BossWeapon* weapon = Weapon()) weapon->dontThrow = true;
    if (sb::Animator* anim = missing_.Need(animator, *this, "animator")) {
        anim->SetBool(kHit, true);
        // The call runs half a second later, when the animator may be gone, so it keeps a Ref and
        // tests it.
        sb::Ref<sb::Animator> reaction(anim);
        sb::DelayedCall(kHitReaction, [reaction] {
            if (reaction) reaction->SetBool(kHit, false);
        }).SetRealTime();
    }
    // Not clamped at zero: from 1, five default hits leave about 0.1 and the sixth gives about
    // -0.08, which the test below takes as death.
    health -= eachHitvalue;
    EventController::OnBossHitCalled(eachHitvalue);
    CancelCall(kShootWeapon);
    CancelCall(kFakeShootWeapon);

    const sb::Transform& contactTransform = contact.Owner().GetTransform();
    // Stays null without a blood template; the hit still counts and the head-shot label still
    // shows.
    sb::SceneObject* spilled = nullptr;
    if (sb::SceneObject* bloodTemplate = missing_.Need(blood, *this, "blood")) {
        spilled = &GetWorld().Spawn(*bloodTemplate, contactTransform.Position(), sb::Quat::Identity());
        spilled->GetTransform().SetRotation(sb::FromToRotation(sb::Vec3::Up(), contactTransform.Right()));
    }
    // Once the head has been marked, every hit counts as a head hit, the sword's too.
    HeadShotTrigger* head = missing_.Need(headShotTrigger, *this, "headShotTrigger");
    if (head && head->headShotFound) {
        AudioController::Instance().PlayHeadshotAudio();
        const sb::Vec3 headPosition = head->GetTransform().Position();
        if (spilled) spilled->GetTransform().SetPosition(headPosition - kBloodForward);
        ShowHeadShot(headPosition);
    } else if (spilled && GetTransform().ChildCount() > 0) {
        // With neither a marked head nor a child to stand for the model, the blood stays at the
        // contact point.
        spilled->GetTransform().SetPosition(GetTransform().Child(0).Position() - kBloodForward);
    }

    if (health > 0) {
        EventController::PlayLightHaptic();
        EventController::OnSendUnfreezeEventCalled(false);
        AudioController::Instance().PlayHitAudio();
        return;
    }
    // The fatal hit skips the unfreeze above, because Die schedules its own.
    Die(contact);
}

void BossController::ShowHeadShot(sb::Vec3 headPosition) {
    sb::Label* label = missing_.Need(headshotText, *this, "headshotText");
    if (!label) return;
    // An earlier fade may have left the label transparent.
    label->color.a = 1;
    sb::Transform& text = label->GetTransform();
    // Detached, so that the boss's turns no longer carry the label along.
    text.SetParent(nullptr, true);
    label->Owner().SetActive(true);
    // Only the rise starts over; a fade from an earlier head hit runs on beside the new one.
    sb::KillTweens(text);
    text.SetRotation(sb::Quat::Identity());
    text.SetPosition(headPosition + kLabelFromHead);
    // The goal is measured from the position just set: a head at height 2 starts the label at 2.8
    // and sends it to 6.8.
    sb::MoveAxisTo(text, sb::TweenAxis::Y, text.Position().y + kLabelRise, kLabelRiseTime).SetRealTime();
    // The label is gone after 2 s, one second before the rise ends.
    sb::FadeTo(*label, 0, kLabelFadeTime).SetDelay(kLabelFadeDelay).SetRealTime();
}

void BossController::Die(sb::Volume& contact) {
    if (BossWeapon* weapon = Weapon())
        if (sb::SceneObject* held = weapon->starThrow.Get()) held->SetActive(false);
    if (!bossDeadClips.empty())
        if (sb::AudioSource* source = missing_.Need(audioSource, *this, "audioSource")) {
            // The upper end is excluded, so the pick is a valid index as long as the list is not
            // empty.
            const int pick = sb::GlobalRandom().Range(0, static_cast<int>(bossDeadClips.size()));
            source->PlayOneShot(bossDeadClips[static_cast<size_t>(pick)]);
        }
    EventController::OnEnemyKillCalled(kBossKillMoney);
    EventController::PlayHeavyHaptic();

    sb::Transform& root = GetTransform();
    PlayerController* player = ThePlayer();
    // The camera swings over to the fallen boss.
    if (player)
        if (sb::Transform* follow = player->followTarget.Get()) {
            // Taken off its parent first, so that the player's movement does not shift the target
            // during the tween.
            follow->SetParent(nullptr, true);
            sb::MoveAxisTo(*follow, sb::TweenAxis::X, root.Position().x, 1);
        }
    // Counts real time, while the completion call at the end counts game time. Below half speed
    // this one comes first; at full speed the completion does.
    sb::DelayedCall(kDeathUnfreeze, [] { EventController::OnSendUnfreezeEventCalled(true); }).SetRealTime();

    if (sb::Body* own = Owner().GetComponent<sb::Body>()) {
        // Keeps physics from moving the boss's own body, so that the fall is left to the ragdoll.
        own->isKinematic = true;
        own->useGravity = true;
    }
    isDead = true;
    // A running animator would keep writing its pose over the ragdoll's bones, so it stops before
    // they wake.
    if (sb::Animator* anim = animator.Get()) anim->SetEnabled(false);
    WakeRagdoll(bodies, colliders);

    sb::Body* pivotBody = ragdollPivot ? ragdollPivot->Owner().GetComponent<sb::Body>() : nullptr;
    if (!pivotBody) {
        missing_.Report(*this, "Body on ragdollPivot");
    } else if (!contact.Owner().GetComponent<Projectile>()) {
        // The sword, which is no projectile, knocks the boss over sideways.
        const sb::Vec3 side = player ? player->GetTransform().Right() : sb::Vec3{};
        // Without a player the side is zero and the push goes straight up.
        pivotBody->AddImpulseAtPosition(side * kSwordPush + sb::Vec3::Up() * kSwordPush, root.Position());
    } else {
        const sb::Body* bladeBody = contact.AttachedBody();
        const sb::Vec3 v = bladeBody ? bladeBody->velocity : sb::Vec3{};
        // The blade's velocity serves directly as the impulse: flying at 10 along +x it pushes
        // with (10, 10, 0), and the torque below is (10, 20, 0).
        pivotBody->AddImpulseAtPosition(v + sb::Vec3::Up() * kBladeLift, contact.Owner().GetTransform().Position());
        pivotBody->AddRelativeTorqueImpulse(v + sb::Vec3::Up() * kBladeTurnLift);
    }

    // Captures nothing, so the completion does not depend on the boss object still being there.
    sb::DelayedCall(kDeathToComplete, [] {
        EventController::OnSendUnfreezeEventCalled(false);
        EventController::OnLevelCompleteCalled();
    });
}
