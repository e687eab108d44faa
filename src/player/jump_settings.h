#pragma once

#include "platform/core/vec.h"
#include "platform/tween/ease.h"

/// What shapes one jump zone's jump: the zone holds them, and a level layout gives them whole.
struct JumpSettings {
    /// Shift (x, y) of the camera's follow point while the jump runs.
    sb::Vec2 followTargetOffset;
    bool resetFollowTarget = true;
    /// The hands come on without announcing slow motion.
    bool disableSlowMo = false;
    /// Arm on entering the zone rather than on leaving it.
    bool callOnTrigger = false;
    /// Refill and show the star panel on entry (never for a dash jump).
    bool enableStarUI = true;
    /// Height of the arc above the straight line from start to end.
    float jumpPower = 3;
    /// Game-time seconds of the arc.
    float jumpDuration = 2;
    /// The model's spin about z during the jump, degrees.
    float rotateAmount = -360;
    float rotateDelay = 0;
    float rotateDuration = 2;
    /// Ease of the spin, the extra turn and the end roll.
    sb::Ease rotationEase = sb::Ease::InSine;
    /// Turn the model around (180° about y) during the jump and back afterwards.
    bool enableYRotation = false;
    /// z angle added with the turn around.
    float rotationZVal = 0;
    /// Extra game-time wait before the model turns back.
    float yRotationDelay = 0;
    /// Local z angles of the aiming hand's sweep, and its game-time duration.
    float aimRotationStart = 0;
    float aimRotationEnd = 0;
    float aimRotationDuration = 0;
    /// Taps dash instead of throwing.
    bool enableDashJump = false;
    /// One extra full turn of the model at take-off.
    bool enableExtraRotation = false;
    /// Game time from take-off until the hands come on, and until they go off.
    float weaponEnableDelay = 0.1f;
    float weaponDisableDelay = 2;
    bool enableDualWeapon = false;
    /// Local z angle of the second hand, set when the zone arms.
    float secondWeaponAngle = 40;
    /// Roll the character's animated body at the end of the jump.
    bool endRoll = false;
    float rollAngle = 360;
    float rollDelay = 2;
    /// Added to the model's rotation at the end of a jump that is not a dash jump (Euler degrees).
    sb::Vec3 endRotation;

    bool operator==(const JumpSettings&) const = default;
};
