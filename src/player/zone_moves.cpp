/*
 * Applies the effects that zones have in common to the camera's follow point, the player's hands
 * and the world's time scale. The steps that touch the player look up each reference through the
 * calling zone and do nothing more when it is missing. StartSlowMotion and Unfreeze work on the
 * global time scale, which stretches the game-time waits here but not the follow point's moves.
 */
#include "player/zone_moves.h"

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "services/audio_controller.h"

namespace ZoneMoves {

namespace {

// How long after an unfreeze the world speeds up (game time).
constexpr float kUnfreezeDelay = 0.1f;

void MoveFollowPoint(Zone zone, PlayerController& player, sb::Vec2 by, float seconds, bool killFirst) {
    sb::Transform* point = zone.missing.Need(player.followTarget, zone.self, "PlayerController.followTarget");
    if (!point) return;
    // The goal counts from where the point is now: at (1, 2), a shift by (0.5, -1) heads for (1.5,
    // 1, 0).
    const sb::Vec3 at = point->LocalPosition();
    if (killFirst) sb::KillTweens(*point);
    // Real time, as slow motion at 0.2 would stretch a 0.8 s move to 4 s.
    sb::LocalMoveTo(*point, {at.x + by.x, at.y + by.y, 0}, seconds).SetRealTime();
}

sb::Transform* HandTransform(Zone zone, PlayerController& player, int index) {
    WeaponController* hand = zone.missing.Need(
        player.weaponControllers[index], zone.self,
        index == 0 ? "PlayerController.weaponControllers[0]" : "PlayerController.weaponControllers[1]");
    return hand ? &hand->GetTransform() : nullptr;
}

}  // namespace

void ShiftFollowPoint(Zone zone, PlayerController& player, sb::Vec2 offset, float seconds) {
    MoveFollowPoint(zone, player, offset, seconds, true);
}

void UndoFollowPointShift(Zone zone, PlayerController& player, sb::Vec2 offset) {
    MoveFollowPoint(zone, player, {-offset.x, -offset.y}, kFollowShiftBack, false);
}

void SetSecondHandAngle(Zone zone, PlayerController& player, float angle) {
    if (sb::Transform* hand = HandTransform(zone, player, 1)) hand->SetLocalEulerAngles({0, 0, angle});
}

void SweepAim(Zone zone, PlayerController& player, float start, float end, float duration, sb::Ease ease) {
    sb::Transform* hand = HandTransform(zone, player, 0);
    if (!hand) return;
    hand->SetLocalEulerAngles({0, 0, start});
    // A sweep of no duration is there at once, not a frame later.
    if (duration <= 0) return hand->SetLocalEulerAngles({0, 0, end});
    // Runs in game time, so at a time scale of 0.2 a duration of 1 takes 5 real seconds.
    sb::RotateTo(*hand, {0, 0, end}, duration).SetEase(ease);
}

void StartSlowMotion() {
    sb::Time().SetTimeScale(kSlowMotionTimeScale);
    AudioController::Instance().PlaySlowMoAudio();
}

void Unfreeze(Zone zone) {
    if (PlayerController* player = PlayerController::Instance.Get()) player->ActivateWeapons(false, false);
    // Counted in game time: while the scale is still 0.2, this 0.1 s lasts half a real second.
    sb::DelayedCall(kUnfreezeDelay, [] { sb::Time().SetTimeScale(kUnfreezeTimeScale); }).SetOwner(zone.self);
}

}  // namespace ZoneMoves
