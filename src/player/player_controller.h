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
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/scene/missing_references.h"
#include "player/move_state.h"
#include "player/weapon_controller.h"

/// The player character: starts the run on the first tap, rides the path follower, turns its neck
/// toward the aim during a sequence, lands back on the path after a jump, dies as a ragdoll when an
/// enemy blade reaches it, and stops the camera when the level ends. The jump and run zones drive it
/// through its state operations.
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
    bool enableDashJump = false;
    sb::Ref<sb::SceneObject> dashSword;
    sb::Ref<sb::SceneObject> swordObject;
    sb::Ref<sb::SceneObject> swordObject2;
    sb::Ref<sb::SceneObject> backSword;
    /// Where the current zone's movement ends (world).
    sb::Vec3 endPointPos;
    /// The current zone's end routine; may be empty.
    std::function<void()> endAction;
    bool isJumping = false;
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
    bool enableDualWeapon = false;
    bool isDead = false;
    bool doNeckRotation = false;
    /// The pending switch back to running of the current run zone.
    sb::Tween runTween;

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

    sb::Ref<sb::Body> rBody;
    bool gameStarted = false;
    std::vector<sb::Ref<sb::Body>> bodies;
    std::vector<sb::Ref<sb::Volume>> colliders;
    sb::Vec3 initNeckRotation;
    sb::Vec3 followTargetInitPos;
    sb::MissingReferences missing_;
};
