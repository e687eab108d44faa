#pragma once

#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "player/run_settings.h"

class PlayerController;

/// A run zone on the path: leaving it starts a slow-motion straight move to `end` in one of four
/// poses, with the aim sweep and the hands' throwing window; at `end` the player rejoins the path.
/// Each run zone works once per scene load.
class NoJump : public sb::ComponentOf<NoJump> {
public:
    /// End of the straight move; the player's `endPointPos`.
    sb::Ref<sb::Transform> end;
    /// What this zone's run does.
    RunSettings settings;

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
