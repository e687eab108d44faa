#pragma once

#include <functional>
#include <memory>

#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "player/jump_settings.h"

class PlayerController;
namespace ZoneMoves {
struct Zone;
}

/// A jump zone on the path. Touching it arms it and puts the player into the jumping animation;
/// the take-off then throws the player into a slow-motion jump along an arc to `end`, with spins,
/// the aim sweep and the hands' throwing window, as its settings say.
class DoJump : public sb::ComponentOf<DoJump> {
public:
    /// The landing point: the end of the arc and the player's `endPointPos`.
    sb::Ref<sb::Transform> end;
    /// What this zone's jump does.
    JumpSettings settings;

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
