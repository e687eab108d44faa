// A run zone: leaving it takes the player off the path into a slow-motion run, slide or look-up or
// look-down run in a straight line to `end`, where it joins the path again at once.
#include "player/no_jump.h"

#include <cmath>
#include <string>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "player/zone_moves.h"
#include "utility/game_tags.h"

namespace {

// A slide drops the hands first; the world slows this long after (game time).
constexpr float kSlideSlowMotionDelay = 0.15f;
// Real-time seconds of the model's turn by endRotation at the end.
constexpr float kEndRotationSeconds = 0.3f;
constexpr const char* kLookMulParameter = "LookMul";

}  // namespace

void NoJump::OnEnable() { EventController::SendUnfreezeEvent.Subscribe(Handler<&NoJump::SendUnfreezeEvent>(*this)); }

void NoJump::OnDisable() { EventController::SendUnfreezeEvent.Unsubscribe(Handler<&NoJump::SendUnfreezeEvent>(*this)); }

void NoJump::OnTriggerEnter(sb::Volume& other) {
    const sb::SceneObject& object = other.Owner();
    if (!object.CompareTag(GameTags::kPlayer)) return;
    if (settings.enableStarUI) EventController::OnEnableStarUICalled();
    PlayerController* player = object.GetComponentInParent<PlayerController>();
    if (!player) {
        missing_.Report(*this, "player on entry",
                        "'" + object.Name() + "' is tagged Player but has no PlayerController on it or above it");
        return;
    }
    ZoneMoves::ShiftFollowPoint({*this, missing_}, *player, settings.followTargetOffset, ZoneMoves::kRunFollowShift);
}

void NoJump::OnTriggerExit(sb::Volume& other) {
    if (!other.Owner().CompareTag(GameTags::kPlayer) || playerContactFound) return;
    playerContactFound = true;
    PlayerController* player = missing_.Need(PlayerController::Instance, *this, "PlayerController.Instance");
    sb::Transform* endPoint = missing_.Need(end, *this, "end");
    // Without somewhere to run to, a run would leave the player off the path in slow motion for
    // good: the player stays on the path instead.
    if (!player || !endPoint) return;
    StartRun(*player, *endPoint);
}

void NoJump::StartRun(PlayerController& player, sb::Transform& endPoint) {
    const ZoneMoves::Zone zone{*this, missing_};
    player_ = &player;
    if (sb::PathFollower* walker = missing_.Need(player.splineWalker, *this, "PlayerController.splineWalker"))
        walker->SetEnabled(false);
    // Before the slide lowers the hands, which it does along their own up axes.
    ZoneMoves::SetSecondHandAngle(zone, player, settings.secondWeaponAngle);
    if (sb::Animator* animator = missing_.Need(player.anim, *this, "PlayerController.anim"))
        animator->SetFloat(kLookMulParameter, settings.lookMultiplier);
    player.StartRunZone(settings, *this);

    if (settings.runType == RunType::Slide)
        sb::DelayedCall(kSlideSlowMotionDelay, [] { ZoneMoves::StartSlowMotion(); }).SetOwner(*this);
    else
        ZoneMoves::StartSlowMotion();

    // The zone's waits are its own, so the death's killing of the root's and the model's tweens
    // leaves them to run.
    sb::DelayedCall(settings.weaponEnableDelay, [this] {
        if (PlayerController* p = player_.Get()) p->ActivateWeapons(true, false);
    }).SetOwner(*this);
    sb::DelayedCall(settings.weaponDisableDelay, [this] {
        if (PlayerController* p = player_.Get()) p->ActivateWeapons(false, false);
    }).SetOwner(*this);

    const sb::Vec3 to = endPoint.Position();
    // The root's move and the player's end routine are not the zone's own, so they reach it through
    // a handle that reads as absent once the zone is gone.
    const sb::Ref<NoJump> self(this);
    player.StartSequence(to, [self] {
        if (NoJump* z = self.Get()) z->EndRun();
    });

    sb::Transform& root = player.GetTransform();
    float duration = 0;
    if (settings.runSpeed > 0 && std::isfinite(settings.runSpeed))
        duration = sb::Distance(root.Position(), to) / settings.runSpeed;
    else
        missing_.Report(
            *this, "runSpeed",
            "runSpeed " + std::to_string(settings.runSpeed) + " is not a speed above 0; the move to end takes no time");
    sb::MoveTo(root, to, duration).OnComplete([self] {
        NoJump* z = self.Get();
        if (!z) return;
        z->EndRun();
        if (PlayerController* p = z->player_.Get()) p->ClearEndAction();
    });

    ZoneMoves::SweepAim(zone, player, settings.aimRotationStart, settings.aimRotationEnd, settings.aimRotationDuration,
                        settings.rotateEase);
}

void NoJump::EndRun() {
    PlayerController* player = player_.Get();
    if (!player) return;
    sb::Time().SetTimeScale(1);
    if (settings.resetFollowTarget)
        ZoneMoves::UndoFollowPointShift({*this, missing_}, *player, settings.followTargetOffset);
    player->ActivateWeapons(false, false);
    if (sb::Transform* model = missing_.Need(player->model, *this, "PlayerController.model")) {
        sb::KillTweens(*model);
        sb::RotateBy(*model, settings.endRotation, kEndRotationSeconds, sb::RotateAbout::ParentAxes).SetRealTime();
    }
    player->EndRunZone();
    sb::PathFollower* walker = missing_.Need(player->splineWalker, *this, "PlayerController.splineWalker");
    if (walker) walker->SetEnabled(true);
    // No landing ends a run: the path takes the player on from its point nearest `end`.
    if (walker) walker->ResetPosition();
}

void NoJump::SendUnfreezeEvent(bool) { ZoneMoves::Unfreeze({*this, missing_}); }
