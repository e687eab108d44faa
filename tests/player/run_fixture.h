#pragma once

// The player beside run zones made in the test: a zone is a trigger box with its end point
// elsewhere. The player's animator knows "LookMul", the audio controller has its slow-motion sound,
// and the star panel's refill is counted.

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/volume.h"
#include "platform/tween/tweens.h"
#include "player/no_jump.h"
#include "player_fixture.h"

inline constexpr const char* kLookMul = "LookMul";

struct RunScene : PlayerScene {
    sb::Transform* followPoint = nullptr;
    // The game time at the end of the frame in which the last run started.
    double runStart = 0;

    void SetUp() override {
        Build();
        anim->SetController(Controller());
        followPoint = player->followTarget.Get();
        Frames(1);
    }

    // A zone whose 2-unit trigger box stands on `at`; its run ends at `to`.
    NoJump& MakeZone(sb::Vec3 at, sb::Vec3 to) {
        sb::Scene& scene = *world.ActiveScene();
        sb::SceneObject& object = scene.CreateObject("RunZone");
        object.GetTransform().SetPosition(at);
        sb::BoxVolume& box = object.AddComponent<sb::BoxVolume>();
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        box.isTrigger = true;
        NoJump& zone = object.AddComponent<NoJump>();
        sb::Transform& end = scene.CreateObject("RunEnd").GetTransform();
        end.SetPosition(to);
        zone.end = end;
        return zone;
    }

    // Stands the player in the zone long enough for a physics step at any time scale.
    void StepInto(const NoJump& zone) {
        root->SetPosition(zone.GetTransform().Position());
        Frames(8);
    }
    // Into the zone and out to `outside`, frame by frame until a run has started (or a few frames
    // have shown that none does); the follower must be off, or it would carry the player back.
    void PassThrough(const NoJump& zone, sb::Vec3 outside) {
        StepInto(zone);
        root->SetPosition(outside);
        for (int i = 0; i < 8 && !player->EndAction(); ++i) Frames(1);
        runStart = world.Time().GameTime();
    }
    // Frames until `seconds` of game time have passed since the run started.
    void UntilRunTime(double seconds) {
        while (world.Time().GameTime() - runStart < seconds) Frames(1);
    }
    float TimeScale() { return world.Time().TimeScale(); }

private:
    static std::shared_ptr<const sb::AnimatorController> Controller() {
        sb::ControllerSetup setup;
        setup.name = "runner";
        setup.parameters.push_back({kMoveStateParameter, sb::ParameterKind::Int, 0});
        setup.parameters.push_back({kLookMul, sb::ParameterKind::Float, 1});
        for (int i = 1; i <= 6; ++i)
            setup.parameters.push_back(
                {ActionStateTrigger(static_cast<ActionState>(i)), sb::ParameterKind::Trigger, 0});
        sb::LayerSetup base;
        base.name = "base";
        base.initialState = "run";
        base.states = {{"run"}};
        setup.layers = {base};
        return sb::AnimatorController::Build(setup);
    }
};
