#pragma once

// The player beside jump zones made in the test: a zone is a trigger box, its landing point
// elsewhere with a "Ground" box under it. The audio controller has its slow-motion sound, and the
// star panel's refills are counted. The take-off is raised as the jumping animation's event would.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/volume.h"
#include "platform/tween/tweens.h"
#include "player/do_jump.h"
#include "player_fixture.h"

struct JumpScene : PlayerScene {
    sb::Transform* followPoint = nullptr;
    // The game time at which the last take-off was raised (between two frames).
    double takeOffTime = 0;

    void SetUp() override {
        Build();
        followPoint = player->followTarget.Get();
        Frames(1);
    }

    // A zone whose 2-unit trigger box stands on `at`; its arc lands on `to`, where the ground's top
    // is a little above it, so that the feet touch it at the end of the arc.
    DoJump& MakeZone(sb::Vec3 at, sb::Vec3 to, bool ground = true) {
        sb::Scene& scene = *world.ActiveScene();
        sb::SceneObject& object = scene.CreateObject("JumpZone");
        object.GetTransform().SetPosition(at);
        sb::BoxVolume& box = object.AddComponent<sb::BoxVolume>();
        box.size = {2, 2, 2};
        box.center = {0, 1, 0};
        box.isTrigger = true;
        DoJump& zone = object.AddComponent<DoJump>();
        sb::Transform& end = scene.CreateObject("JumpEnd").GetTransform();
        end.SetPosition(to);
        zone.end = end;
        if (ground) {
            sb::SceneObject& floor = scene.CreateObject("Ground");
            floor.SetLayer(GameLayers::kGround);
            floor.GetTransform().SetPosition(to + sb::Vec3{0, -0.05f, 0});
            floor.AddComponent<sb::BoxVolume>().size = {4, 0.2f, 4};
        }
        return zone;
    }

    // Stands the player in the zone, or out of it, long enough for a physics step at any time scale.
    void StepInto(const DoJump& zone) { StandAt(zone.GetTransform().Position()); }
    void StandAt(sb::Vec3 at) {
        root->SetPosition(at);
        Frames(8);
    }
    // Into the zone and out to `outside` (the follower is off, so nothing carries the player back).
    void PassThrough(const DoJump& zone, sb::Vec3 outside) {
        StepInto(zone);
        StandAt(outside);
    }
    void TakeOff() {
        takeOffTime = world.Time().GameTime();
        EventController::OnPlayerJumpCalled();
    }
    double JumpTime() { return world.Time().GameTime() - takeOffTime; }
    // Frames until `seconds` of game time have passed since the take-off.
    void UntilJumpTime(double seconds) {
        while (JumpTime() < seconds) Frames(1);
    }
    // Frames until `done()` holds, a minute of real time at most: a fault fails the test, never hangs it.
    template <class Done>
    void FramesUntil(Done done) {
        for (int i = 0; i < 3600 && !done(); ++i) Frames(1);
    }
    float TimeScale() { return world.Time().TimeScale(); }
    bool Armed() const { return MoveStateNow() == static_cast<int>(MoveState::Jumping); }
};
