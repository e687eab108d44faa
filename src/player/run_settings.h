#pragma once

#include "platform/core/vec.h"
#include "platform/tween/ease.h"
#include "player/move_state.h"

/// What shapes one run zone's run: the zone holds them, and a level layout gives them whole.
struct RunSettings {
    bool resetFollowTarget = true;
    /// Refill and show the star panel on entry.
    bool enableStarUI = true;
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

    bool operator==(const RunSettings&) const = default;
};
