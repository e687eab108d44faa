#include "player/do_jump.h"

#include <string>
#include <utility>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "player/zone_moves.h"
#include "services/audio_controller.h"
#include "utility/game_tags.h"

namespace {

// The extra full turn of the model at take-off (game time).
constexpr sb::Vec3 kExtraTurn{0, 0, -360};
constexpr float kExtraTurnSeconds = 0.4f;
// The turn around: the hands wait a little longer for it; it turns on real time and back on game time.
constexpr float kTurnAroundHandsLag = 0.05f;
constexpr float kTurnAroundSeconds = 0.8f;
constexpr float kTurnBackSeconds = 0.2f;
// The roll of the body at the end of the jump (game time).
constexpr float kEndRollSeconds = 0.4f;
// The running animation comes back this long before the arc lands (game time).
constexpr float kJumpEndedLead = 0.2f;
// The model's settling turn once the jump is over (real time: a slow-down right after does not stretch it).
constexpr float kEndRotationSeconds = 0.2f;

}  // namespace

struct DoJump::TakeOff {
    sb::Ref<DoJump> zone;
    sb::Ref<PlayerController> player;
    bool ended = false;
};

void DoJump::OnEnable() {
    EventController::SendUnfreezeEvent.Subscribe(Handler<&DoJump::SendUnfreezeEvent>(*this));
    EventController::OnPlayerJump.Subscribe(Handler<&DoJump::OnPlayerJump>(*this));
}

void DoJump::OnDisable() {
    EventController::SendUnfreezeEvent.Unsubscribe(Handler<&DoJump::SendUnfreezeEvent>(*this));
    EventController::OnPlayerJump.Unsubscribe(Handler<&DoJump::OnPlayerJump>(*this));
}

void DoJump::OnTriggerEnter(sb::Volume& other) {
    const sb::SceneObject& object = other.Owner();
    if (!object.CompareTag(GameTags::kPlayer)) return;
    // A dash jump has no throws, so no stars either.
    if (!settings.enableDashJump && settings.enableStarUI) EventController::OnEnableStarUICalled();
    if (PlayerController* player = object.GetComponentInParent<PlayerController>())
        ZoneMoves::ShiftFollowPoint(AsZone(), *player, settings.followTargetOffset, ZoneMoves::kJumpFollowShift);
    else
        missing_.Report(*this, "player on the collider",
                        "the collider of '" + object.Name() + "' is tagged Player but has no PlayerController");
    if (settings.callOnTrigger) Arm();
}

void DoJump::OnTriggerExit(sb::Volume& other) {
    if (other.Owner().CompareTag(GameTags::kPlayer) && !settings.callOnTrigger) Arm();
}

void DoJump::Arm() {
    playerContactFound = true;
    PlayerController* player = NeedPlayer();
    if (!player) return;
    if (sb::PathFollower* walker = missing_.Need(player->splineWalker, *this, "PlayerController.splineWalker"))
        walker->SetEnabled(false);
    player->ArmJump(settings);
    ZoneMoves::SetSecondHandAngle(AsZone(), *player, settings.secondWeaponAngle);
}

void DoJump::OnPlayerJump() {
    if (!playerContactFound) return;
    playerContactFound = false;  // one contact, one jump
    PlayerController* player = NeedPlayer();
    if (!player) return;

    player->TakeOff();
    sb::Transform* model = missing_.Need(player->model, *this, "PlayerController.model");
    if (model) sb::KillTweens(*model);
    ZoneMoves::StartSlowMotion();

    const auto takeOff = std::make_shared<TakeOff>(TakeOff{*this, *player});
    const bool quiet = settings.disableSlowMo;
    const auto handsOn = [quiet](PlayerController& p) { p.ActivateWeapons(true, quiet); };
    const auto handsOff = [](PlayerController& p) { p.ActivateWeapons(false, false); };

    if (settings.enableExtraRotation && model)
        sb::RotateBy(*model, kExtraTurn, kExtraTurnSeconds, sb::RotateAbout::ParentAxes).SetEase(settings.rotationEase);
    if (settings.enableYRotation) {
        After(settings.weaponEnableDelay + kTurnAroundHandsLag, takeOff, handsOn);
        if (model) {
            sb::RotateBy(*model, {0, 180, settings.rotationZVal}, kTurnAroundSeconds, sb::RotateAbout::ParentAxes)
                .SetRealTime();
            // The hands go off as the model starts turning back, if their own time has not come first.
            sb::RotateTo(*model, {0, 0, 0}, kTurnBackSeconds)
                .SetDelay(settings.rotateDelay + settings.yRotationDelay + settings.rotateDuration)
                .OnStart([takeOff, handsOff] {
                    if (PlayerController* p = takeOff->player.Get()) handsOff(*p);
                });
        }
    } else {
        After(settings.weaponEnableDelay, takeOff, handsOn);
    }
    After(settings.weaponDisableDelay, takeOff, handsOff);
    if (model)
        sb::RotateBy(*model, {0, 0, settings.rotateAmount}, settings.rotateDuration, sb::RotateAbout::ParentAxes)
            .SetDelay(settings.rotateDelay)
            .SetEase(settings.rotationEase);
    if (settings.endRoll) {
        sb::Animator* animator = missing_.Need(player->anim, *this, "PlayerController.anim");
        if (sb::Transform* body = animator ? animator->GetTransform().Parent() : nullptr)
            sb::RotateBy(*body, {0, 0, settings.rollAngle}, kEndRollSeconds, sb::RotateAbout::ParentAxes)
                .SetDelay(settings.rollDelay)
                .SetEase(settings.rotationEase);
        else if (animator)
            missing_.Report(*this, "parent of PlayerController.anim");
    }

    sb::Transform* landing = missing_.Need(end, *this, "end");
    // Without a landing point the dash keeps the end point it had.
    player->StartSequence(landing ? landing->Position() : player->EndPointPos(), EndRoutine{takeOff});
    if (landing)
        sb::JumpTo(player->GetTransform(), landing->Position(), settings.jumpPower, settings.jumpDuration)
            .OnComplete([takeOff] {
                EndRoutine{takeOff}();
                PlayerController* p = takeOff->player.Get();
                if (!p) return;
                // Only this take-off's routine is cleared: a sequence started meanwhile keeps its own.
                const EndRoutine* installed = p->EndAction().target<EndRoutine>();
                if (installed && installed->takeOff == takeOff) p->ClearEndAction();
            });
    After(settings.jumpDuration - kJumpEndedLead, takeOff, [](PlayerController& p) { p.JumpEnded(); });
    ZoneMoves::SweepAim(AsZone(), *player, settings.aimRotationStart, settings.aimRotationEnd,
                        settings.aimRotationDuration, sb::kDefaultEase);
}

void DoJump::EndRoutine::operator()() const {
    if (takeOff->ended) return;
    takeOff->ended = true;
    sb::Time().SetTimeScale(1);
    PlayerController* player = takeOff->player.Get();
    if (!player) return;
    // A zone gone before its jump ended takes its numbers with it: the follow point and the model stay as they are.
    DoJump* zone = takeOff->zone.Get();
    if (zone && zone->settings.resetFollowTarget)
        ZoneMoves::UndoFollowPointShift(zone->AsZone(), *player, zone->settings.followTargetOffset);
    player->ActivateWeapons(false, false);
    sb::Transform* model = player->model.Get();
    if (model) sb::KillTweens(*model);
    AudioController::Instance().PlayLandingAudio();
    if (!zone || !model) return;
    if (zone->settings.enableDashJump)
        model->SetLocalEulerAngles({0, 0, 0});
    else
        sb::RotateBy(*model, zone->settings.endRotation, kEndRotationSeconds, sb::RotateAbout::ParentAxes)
            .SetRealTime();
}

void DoJump::SendUnfreezeEvent(bool) { ZoneMoves::Unfreeze(AsZone()); }

void DoJump::After(float delay, const std::shared_ptr<TakeOff>& takeOff, std::function<void(PlayerController&)> step) {
    sb::DelayedCall(delay, [takeOff, step = std::move(step)] {
        if (PlayerController* player = takeOff->player.Get()) step(*player);
    }).SetOwner(*this);
}

PlayerController* DoJump::NeedPlayer() {
    return missing_.Need(PlayerController::Instance, *this, "PlayerController.Instance");
}

ZoneMoves::Zone DoJump::AsZone() { return {*this, missing_}; }
