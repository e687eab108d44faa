#pragma once

#include "platform/core/vec.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "player/move_state.h"

class PlayerController;

/// A run zone on the path: leaving it starts a slow-motion straight move to `end` in one of four
/// poses, with the aim sweep and the hands' throwing window; at `end` the player rejoins the path.
/// Each run zone works once per scene load.
class NoJump : public sb::ComponentOf<NoJump> {
public:
    bool resetFollowTarget = true;
    /// Refill and show the star panel on entry.
    bool enableStarUI = true;
    /// End of the straight move; the player's `endPointPos`.
    sb::Ref<sb::Transform> end;
    /// Shift (x, y) of the camera's follow point during the run.
    sb::Vec2 followTargetOffset;
    RunType runType = RunType::Run;
    /// World units per game-time second of the move to `end`.
    float runSpeed = 7;
    bool enableDualWeapon = false;
    /// Local z angle of the second hand.
    float secondWeaponAngle = 40;
    /// Game time from the start until the hands come on, and until they go off.
    float weaponEnableDelay = 0.1f;
    float weaponDisableDelay = 2;
    /// Local z angles of the aiming hand's sweep, its game-time duration and ease.
    float aimRotationStart = 0;
    float aimRotationEnd = 0;
    float aimRotationDuration = 0;
    sb::Ease rotateEase = sb::Ease::Linear;
    /// Game time from the start until the running animation is asked for again.
    float runDelay = 2;
    /// Written to "LookMul" at the start.
    float lookMultiplier = 1;
    /// Added to the model's rotation at the end (Euler degrees).
    sb::Vec3 endRotation;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(sb::Volume& other) override;
    void OnTriggerExit(sb::Volume& other) override;

private:
    /// An enemy or the boss ends the slow motion; the payload is not read.
    void SendUnfreezeEvent(bool val);

    /// Leaving the zone: the pose, slow motion, the hands' schedule and the move to `end`.
    void StartRun(PlayerController& player, sb::Transform& endPoint);
    /// The move has reached `end`: normal speed, the camera and the hands back, the path again.
    void EndRun();

    /// The run has started; never cleared, so the zone runs once per scene load.
    bool playerContactFound = false;
    /// The player this zone's run acts on, for its delayed calls and the end routine.
    sb::Ref<PlayerController> player_;
    sb::MissingReferences missing_;
};
