#pragma once

#include <functional>
#include <memory>

#include "platform/core/vec.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"

class PlayerController;
namespace ZoneMoves {
struct Zone;
}

/// A jump zone on the path. Touching it arms it and puts the player into the jumping animation;
/// the take-off then throws the player into a slow-motion jump along an arc to `end`, with spins,
/// the aim sweep and the hands' throwing window. Each zone carries its own numbers.
class DoJump : public sb::ComponentOf<DoJump> {
public:
    /// The landing point: the end of the arc and the player's `endPointPos`.
    sb::Ref<sb::Transform> end;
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

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(sb::Volume& other) override;
    void OnTriggerExit(sb::Volume& other) override;

private:
    /// An enemy or the boss ends the slow motion; the payload is not read.
    void SendUnfreezeEvent(bool val);
    /// The jumping animation has reached its take-off.
    void OnPlayerJump();

    /// The player has touched the zone: armed, and into the jumping animation.
    void Arm();

    /// What one take-off's waits and tween callbacks share: the player they act on, the zone, and
    /// whether the end routine has run.
    struct TakeOff;
    /// The end routine of one take-off, also installed as the player's `endAction` for the dash:
    /// whichever calls it first runs it, once.
    struct EndRoutine {
        std::shared_ptr<TakeOff> takeOff;
        void operator()() const;
    };
    /// Runs `step` on the take-off's player after `delay` of game time. The wait is the zone's, so
    /// killing the model's or the root's tweens leaves it alive.
    void After(float delay, const std::shared_ptr<TakeOff>& takeOff, std::function<void(PlayerController&)> step);
    /// The player of the scene, logged once when there is none.
    PlayerController* NeedPlayer();
    /// This zone as the shared zone steps see it.
    ZoneMoves::Zone AsZone();

    /// Armed: the player has touched the zone and its take-off is pending.
    bool playerContactFound = false;
    sb::MissingReferences missing_;
};
