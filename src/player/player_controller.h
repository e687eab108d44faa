#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/vec.h"
#include "platform/path/path_follower.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "player/jump_settings.h"
#include "player/move_state.h"
#include "player/run_settings.h"
#include "player/weapon_controller.h"

/// The player character: starts the run on the first tap, rides the path follower, turns its neck
/// toward the aim during a sequence, lands back on the path after a jump, dies as a ragdoll when an
/// enemy blade reaches it, and stops the camera when the level ends. The jump and run zones drive it
/// through its state operations; what a sequence has set (the dash, both hands, the jump, the neck,
/// where it ends) only the player itself writes.
class PlayerController : public sb::ComponentOf<PlayerController> {
public:
    static constexpr int kExecutionOrder = -60;

    /// The player of the loaded scene (set when it is created; absent once it is gone).
    static sb::Ref<PlayerController> Instance;
    /// Where the player is placed when it is created: the origin at first, a checkpoint's player
    /// position after one is reached, for the whole run.
    static sb::Vec3 PlayerPos;

    sb::Ref<sb::SceneObject> bloodTemplate;
    sb::Ref<sb::Transform> model;
    sb::Ref<sb::Transform> followTarget;
    sb::Ref<sb::PathFollower> splineWalker;
    sb::Ref<sb::VirtualCamera> cvm;
    sb::Ref<sb::Animator> anim;
    sb::Ref<sb::SceneObject> dashSword;
    sb::Ref<sb::SceneObject> swordObject;
    sb::Ref<sb::SceneObject> swordObject2;
    sb::Ref<sb::SceneObject> backSword;
    /// 0 is the aiming hand, 1 the second hand of dual-weapon sequences.
    std::array<sb::Ref<WeaponController>, 2> weaponControllers;
    sb::Ref<sb::Transform> ragdollPivot;
    sb::Ref<sb::ParticleEffect> runParticle;
    sb::Ref<sb::ParticleEffect> jumpParticle;
    sb::Ref<sb::Transform> neckTransform;
    sb::Ref<sb::SceneObject> staticSlash;
    sb::Ref<sb::SceneObject> slash;
    sb::Ref<sb::SceneObject> playerTrail;
    sb::Ref<sb::SceneObject> shockWave;

    /// A jump zone has armed: a run zone's pending switch back to running is dropped, and the
    /// jumping animation plays until the take-off, with the zone's dash and its second hand.
    void ArmJump(const JumpSettings& jump);
    /// The armed jump takes off: the player is in the air until it touches the ground, and no run
    /// zone's switch back to running may cut the jump short.
    void TakeOff();
    /// A run zone's move begins: an earlier run zone's pending switch back to running is dropped,
    /// the zone's second hand and pose are taken, and the neck follows the aim. The switch back to
    /// running after the zone's runDelay is `zone`'s own wait: it goes with the zone.
    void StartRunZone(const RunSettings& run, const sb::Component& zone);
    /// The run zone's move is over: the running pose and the hands at rest, as at a jump's end, and
    /// the neck no longer follows the aim.
    void EndRunZone();
    /// The current sequence ends at `end` (world), where the dash also goes when it finds no
    /// ground; `endRoutine` (may be empty) ends it, run by the zone's own move or by the dash.
    void StartSequence(sb::Vec3 end, std::function<void()> endRoutine);
    /// The sequence's end routine has run, or is no longer wanted.
    void ClearEndAction();

    /// What the death and the current sequence have set.
    bool IsDead() const { return isDead; }
    bool IsJumping() const { return isJumping; }
    /// The armed or running jump is a dash jump: a tap with a hand on dashes rather than throws.
    bool IsDashJump() const { return enableDashJump; }
    bool DoesNeckRotation() const { return doNeckRotation; }
    sb::Vec3 EndPointPos() const { return endPointPos; }
    const std::function<void()>& EndAction() const { return endAction; }

    void JumpStarting();
    void JumpEnded();
    void StartSlide();
    void LookUp();
    void LookDown();
    void ActivateWeapons(bool enable, bool disableSlomo = false);
    /// The landing steps, unconditionally (for animation events and editor bindings).
    void StartMoving();
    /// Breaks the breakable objects above the player.
    void SendExplosion(float radius = 0.8f);
    /// Each active hand throws (animation events, through the relay).
    void ThrowSingleWeapon();
    /// A footfall of the running clip: the footstep sound and the running dust, never in the air
    /// (from the take-off to the landing).
    void EnableRunParticle();
    void EnableJumpParticle();

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTriggerEnter(sb::Volume& other) override;
    static void RegisterOperations(sb::OperationRegistrar<PlayerController>& ops);

private:
    void OnLevelComplete();
    void OnLevelFailed();
    void OnPlayerJump();

    /// The first tap: the path follower carries the player from where it stands.
    void StartRun();
    /// Turns the neck toward the aiming hand's line, its yaw kept within the clamp.
    void TurnNeck();
    /// The throw and the dash of a tap during a sequence.
    void TapActions();
    /// Freezes both hands' aim and starts the throw animation; its release throws.
    void Throw();
    /// Shoots the player along the aiming hand to the ground, sword drawn, and ends the jump early.
    void Dash();
    /// The dash has reached `endPointPos`; `followCopy` is the follow point it left behind.
    void DashArrived(sb::Ref<sb::SceneObject> followCopy);
    /// The left-behind follow point glides back into place, then the camera follows the real one.
    void ReturnFollowPoint(sb::Ref<sb::SceneObject> followCopy);
    /// Hand 0 or hand 1 is on.
    bool AnyHandOnline();
    /// The ragdoll death by an enemy blade's volume.
    void Die(sb::Volume& blade);
    /// SendExplosion as animation events call it: no argument means the default radius.
    void SendExplosionOperation(const sb::MessageArg& arg);
    void SetMoveState(MoveState state);
    WeaponController* Hand(int index);
    template <class T>
    T* Need(const sb::Ref<T>& ref, std::string_view field) {
        return missing_.Need(ref, *this, field);
    }

    bool enableDashJump = false;
    bool enableDualWeapon = false;
    bool isJumping = false;
    bool isDead = false;
    bool doNeckRotation = false;
    /// Where the current zone's movement ends (world).
    sb::Vec3 endPointPos;
    /// The current zone's end routine; may be empty.
    std::function<void()> endAction;
    /// The pending switch back to running of the current run zone.
    sb::Tween runTween;

    sb::Ref<sb::Body> rBody;
    bool gameStarted = false;
    std::vector<sb::Ref<sb::Body>> bodies;
    std::vector<sb::Ref<sb::Volume>> colliders;
    sb::Vec3 initNeckRotation;
    sb::Vec3 followTargetInitPos;
    sb::MissingReferences missing_;
};
