/*
 * Places the player and keeps its path follower off until the first tap; from then on each frame
 * turns the neck while a sequence asks for it and passes taps on. Creation publishes the player
 * and sets its position, and start records the rest poses that later steps return to. The
 * per-frame work hangs on shared flags: isDead stops it, gameStarted lets the run start once, and
 * doNeckRotation switches the aim tracking, which StartMoving in the contact code turns off on
 * landing.
 */
#include "player/player_controller.h"

#include <algorithm>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "platform/core/quat.h"
#include "platform/scene/world.h"
#include "screens/screen_calls.h"
#include "utility/ragdoll.h"

namespace {

// Short enough that the neck keeps up with the swinging aim line.
constexpr float kNeckSmoothTime = 0.01f;

// One step of critically damped smoothing from rest (no velocity carried between frames), which
// stops on the target rather than passing it.
sb::Vec3 SmoothStepFromRest(sb::Vec3 current, sb::Vec3 target, float smoothTime, float dt) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // The polynomial approximates exp(x), so e is the decay over this step. With smoothTime 0.01
    // and dt 1/60, x is about 3.33 and e about 0.054, which leaves some 24% of the gap; with dt 0
    // the result is current, unchanged.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const sb::Vec3 change = current - target;
    const sb::Vec3 temp = change * (omega * dt);
    const sb::Vec3 result = target + (change + temp) * e;
    if (sb::Dot(target - current, result - target) > 0) return target;
    return result;
}

// The neck turns at most 50 degrees one way and 30 the other.
float ClampNeckYaw(float y) {
    if (y >= 0 && y <= 180) return std::clamp(y, 0.0f, 50.0f);
    // Turns the other way read as angles just below 360, hence two ranges: 120 becomes 50, 300
    // becomes 330, and 350 stays.
    if (y > 180 && y <= 360) return std::clamp(y, 330.0f, 360.0f);
    return y;
}

}  // namespace

sb::Ref<PlayerController> PlayerController::Instance;
sb::Vec3 PlayerController::PlayerPos;

void PlayerController::RegisterOperations(sb::OperationRegistrar<PlayerController>& ops) {
    // Callers find these by their text, so renaming one breaks its bindings. SendExplosion goes
    // through a wrapper that takes the message argument.
    ops.Add("StartMoving", &PlayerController::StartMoving)
        .Add("SendExplosion", &PlayerController::SendExplosionOperation)
        .Add("ThrowSingleWeapon", &PlayerController::ThrowSingleWeapon)
        .Add("EnableRunParticle", &PlayerController::EnableRunParticle)
        .Add("EnableJumpParticle", &PlayerController::EnableJumpParticle);
}

void PlayerController::OnCreate() {
    Instance = *this;
    rBody = Owner().GetComponent<sb::Body>();
    if (!rBody) missing_.Report(*this, "rBody");
    // The run waits for the first tap.
    if (sb::PathFollower* walker = Need(splineWalker, "splineWalker")) walker->SetEnabled(false);
    GetTransform().SetPosition(PlayerPos);
}

void PlayerController::OnStart() {
    SetMoveState(MoveState::Idle);
    if (sb::Transform* pivot = Need(ragdollPivot, "ragdollPivot")) {
        // The ragdoll hangs still and untouchable until the player dies.
        PutRagdollToSleep(*pivot, bodies, colliders);
    }
    // Read before any sequence moves the neck or the follow point; StartMoving restores the neck
    // to this angle on landing.
    if (sb::Transform* neck = Need(neckTransform, "neckTransform")) initNeckRotation = neck->LocalEulerAngles();
    if (sb::Transform* target = Need(followTarget, "followTarget")) followTargetInitPos = target->LocalPosition();
}

void PlayerController::OnEnable() {
    EventController::OnLevelComplete.Subscribe(Handler<&PlayerController::OnLevelComplete>(*this));
    EventController::OnLevelFailed.Subscribe(Handler<&PlayerController::OnLevelFailed>(*this));
    EventController::OnPlayerJump.Subscribe(Handler<&PlayerController::OnPlayerJump>(*this));
}

// Mirrors OnEnable: a handler added there must be removed here too.
void PlayerController::OnDisable() {
    EventController::OnLevelComplete.Unsubscribe(Handler<&PlayerController::OnLevelComplete>(*this));
    EventController::OnLevelFailed.Unsubscribe(Handler<&PlayerController::OnLevelFailed>(*this));
    EventController::OnPlayerJump.Unsubscribe(Handler<&PlayerController::OnPlayerJump>(*this));
}

void PlayerController::OnUpdate() {
    if (isDead) return;
    if (sb::Input().PressedThisFrame() && !gameStarted) StartRun();  // the same tap goes on to the tap actions
    if (doNeckRotation) TurnNeck();
    TapActions();
}

void PlayerController::StartRun() {
    gameStarted = true;
    if (sb::PathFollower* walker = Need(splineWalker, "splineWalker")) {
        walker->SetEnabled(true);
        walker->ResetPosition();  // a replay starts where the checkpoint put the player
    }
    SetMoveState(MoveState::Running);
    ScreenCalls::StartGame();
}

void PlayerController::TurnNeck() {
    sb::Transform* neck = Need(neckTransform, "neckTransform");
    WeaponController* hand = Hand(0);
    sb::SceneObject* aim = hand ? Need(hand->aimLine, "weaponControllers[0].aimLine") : nullptr;
    if (!neck || !aim) return;
    const sb::Vec3 target = aim->GetTransform().Right();
    const sb::Vec3 look = SmoothStepFromRest(neck->Forward(), target, kNeckSmoothTime, sb::Time().DeltaTime());
    neck->SetRotation(sb::LookRotation(look, sb::Vec3::Up()));
    // The look direction is in world space, but the yaw limits are relative to the neck's parent,
    // so the clamp works on the local angles read back after the turn. Writing 0 for z drops any
    // roll.
    const sb::Vec3 euler = neck->LocalEulerAngles();
    neck->SetLocalEulerAngles({euler.x, ClampNeckYaw(euler.y), 0});
}

void PlayerController::SetMoveState(MoveState state) {
    if (sb::Animator* animator = Need(anim, "anim")) animator->SetInteger(kMoveStateParameter, static_cast<int>(state));
}

WeaponController* PlayerController::Hand(int index) {
    // The index must be 0 or 1, as the array access is unchecked.
    return Need(weaponControllers[index], index == 0 ? "weaponControllers[0]" : "weaponControllers[1]");
}
