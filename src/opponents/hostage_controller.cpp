/*
 * Shows one random hostage variant with pulsing help signs, and turns its death into a failed
 * level. OnStart picks an index that selects both the animator and its ragdoll pivot, so the two
 * lists must run in parallel. A bullet-tagged contact or a blast then hides the signs, stops the
 * animator, wakes and pushes the ragdoll, and schedules the failure. HasVariant guards both ways
 * in, because everything after it indexes the lists unchecked.
 */
#include "opponents/hostage_controller.h"

#include <initializer_list>

#include "events/event_controller.h"
#include "opponents/blast_death.h"
#include "platform/core/log.h"
#include "platform/core/quat.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "services/audio_controller.h"
#include "utility/game_tags.h"
#include "utility/ragdoll.h"

namespace {

constexpr float kHelpScale = 0.9f;
constexpr float kHelpPulse = 0.3f;
constexpr float kDropScale = 0.1f;
constexpr float kDropPulse = 0.1f;
// One full round of the drops takes 0.6 s: a pause of 0.1, 0.2 out and back for the first, then
// the same for the second.
constexpr float kDropPause = 0.1f;
constexpr float kBladeLift = 10;
constexpr float kBladeSpinLift = 20;

}  // namespace

void HostageController::OnCreate() {
    if (animator.empty() || animator.size() != ragdollPivot.size()) {
        // Refused where the scene is built: a variant picked from an empty range would be no hostage.
        sb::Log("HostageController on '" + Owner().Name() +
                "': needs at least one variant, with a ragdollPivot for each animator");
        SetEnabled(false);
    }
}

void HostageController::OnStart() {
    // All variants are hidden first, so whatever was left active in the scene, only the chosen one
    // shows.
    for (const sb::Ref<sb::Animator>& variant : animator)
        if (variant) variant->Owner().SetActive(false);
    // The upper bound is excluded, so the index fits both lists, whose equal length OnCreate
    // checked.
    index = sb::GlobalRandom().Range(0, static_cast<int>(animator.size()));
    if (sb::Animator* chosen = animator[index].Get()) chosen->Owner().SetActive(true);

    if (sb::Transform* pivot = ragdollPivot[index].Get()) {
        PutRagdollToSleep(*pivot, bodies, colliders);
    }

    if (sb::Transform* sign = help.Get())
        sb::ScaleTo(*sign, kHelpScale, kHelpPulse).SetLoops(sb::kEndless, sb::LoopKind::Yoyo).SetRealTime();
    sb::Transform* first = drop1.Get();
    sb::Transform* second = drop2.Get();
    // The drops pulse in turn within one sequence, so both are needed for either to move.
    if (first && second) {
        sb::NewSequence()
            .AppendInterval(kDropPause)
            .Append(sb::ScaleTo(*first, kDropScale, kDropPulse).SetLoops(2, sb::LoopKind::Yoyo))
            .AppendInterval(kDropPause)
            .Append(sb::ScaleTo(*second, kDropScale, kDropPulse).SetLoops(2, sb::LoopKind::Yoyo))
            .SetLoops(sb::kEndless, sb::LoopKind::Restart)
            .SetRealTime()
            .SetOwner(*this);
    }
}

void HostageController::OnDestroy() {
    // The help pulse loops endlessly and would otherwise outlive its sign; the drop sequence is
    // tied to this component by SetOwner instead.
    if (sb::Transform* sign = help.Get()) sb::KillTweens(*sign);
}

bool HostageController::HasVariant() const {
    return index >= 0 && index < static_cast<int>(animator.size()) && index < static_cast<int>(ragdollPivot.size());
}

void HostageController::OnTriggerEnter(sb::Volume& other) {
    // Contacts reach a disabled component too; one refused for want of variants is no hostage.
    if (!other.Owner().CompareTag(GameTags::kBullet) || isDead || !HasVariant()) return;
    sb::SceneObject& contact = other.Owner();
    HideSigns();
    AudioController::Instance().PlayHitAudio();
    isDead = true;
    EventController::PlayHeavyHaptic();

    if (sb::SceneObject* pattern = bloodTemplate.Get()) {
        // The contact's position is only a start: BloodSpot replaces it once the copy is turned.
        sb::SceneObject& copy = GetWorld().Spawn(*pattern, contact.GetTransform().Position(), sb::Quat::Identity());
        copy.GetTransform().SetRotation(sb::FromToRotation(sb::Vec3::Up(), contact.GetTransform().Right()));
        copy.GetTransform().SetPosition(BloodSpot(GetTransform()));
    }
    if (sb::Body* root = Owner().GetComponent<sb::Body>()) {
        root->isKinematic = true;
        root->useGravity = true;
    }
    // Off before the ragdoll wakes, so the clip does not pull the bones back into its pose.
    if (sb::Animator* chosen = animator[index].Get()) chosen->SetEnabled(false);

    // The sword has no body of its own: only the upward parts of its push remain.
    const sb::Body* contactBody = other.AttachedBody();
    const sb::Vec3 v = contactBody ? contactBody->velocity : sb::Vec3{};
    WakeRagdoll(bodies, colliders);
    if (sb::Body* pivot = PivotBody()) {
        // A blade at (5, 0, 0) pushes with (5, 10, 0); a contact without a body pushes with (0,
        // 10, 0).
        pivot->AddImpulseAtPosition(v + sb::Vec3::Up() * kBladeLift, contact.GetTransform().Position());
        pivot->AddRelativeTorqueImpulse(v + sb::Vec3::Up() * kBladeSpinLift);
    }
    FailLevelSoon();
    // The root's capsule stays on: a later blast still reaches the body.
}

void HostageController::DieFromExplosion(sb::Vec3 center, float forceMultiplier) {
    // Does not test isDead, so a hostage already killed by a blade can still be thrown by a blast.
    if (!HasVariant()) return;
    if (sb::Animator* chosen = animator[index].Get()) chosen->SetEnabled(false);
    // Detached with its world placement kept, so the body falls free of whatever carried it.
    GetTransform().SetParent(nullptr, true);
    if (sb::Body* root = Owner().GetComponent<sb::Body>()) root->isKinematic = true;
    if (sb::CapsuleVolume* capsule = Owner().GetComponent<sb::CapsuleVolume>()) capsule->SetEnabled(false);
    isDead = true;
    // Must come before FallFromBlast, whose push needs awake bodies.
    WakeRagdoll(bodies, colliders);
    FallFromBlast(Owner(), PivotBody(), bloodTemplate.Get(), center, forceMultiplier);
    HideSigns();
    FailLevelSoon();
}

void HostageController::HideSigns() {
    // Any of the three signs may be unset.
    for (const sb::Ref<sb::Transform>& sign : {help, drop1, drop2})
        if (sign) sign->Owner().SetActive(false);
}

sb::Body* HostageController::PivotBody() const {
    // Indexes without a check: callers must have passed HasVariant first, as both do.
    sb::Transform* pivot = ragdollPivot[index].Get();
    return pivot ? pivot->Owner().GetComponent<sb::Body>() : nullptr;
}

void HostageController::FailLevelSoon() {
    // Sent whatever happens meanwhile, even to a level already over; the screens keep the first outcome.
    sb::DelayedCall(kLevelFailedDelay, [] { EventController::OnLevelFailedCalled(); }).SetRealTime();
}
