#pragma once

// The game's player as the content builds it, standing still at the origin facing +z, with the
// camera and the audio controller, and the opponents the test puts around it, built by the content's
// prefabs. The enemies' machine may be swapped for one without transitions, so that every trigger
// an enemy fires stays set to be read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/audio_controller_prefab.h"
#include "content/camera_prefab.h"
#include "content/enemy_prefab.h"
#include "content/player_prefab.h"
#include "events/event_controller.h"
#include "events/event_handler.h"
#include "opponents/enemy_weapon.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/sound_played.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_speed.h"
#include "player/player_controller.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

inline constexpr float kOpponentFrame = 1.0f / 60.0f;

// What the hub says while a test runs.
struct HubRecord {
    std::vector<int> kills;
    int levelFailed = 0;
    std::vector<bool> unfreezes;
    void EnemyKill(int amount) { kills.push_back(amount); }
    void LevelFailed() { ++levelFailed; }
    void Unfreeze(bool val) { unfreezes.push_back(val); }
};

struct OpponentScene : ::testing::Test {
    FreshGameRun fresh;  // first, so that the run state is put back after the world has gone
    sb::World world;
    HubRecord hub;
    sb::SoundCapture sounds;
    sb::Scene* scene = nullptr;
    PlayerController* player = nullptr;
    std::vector<sb::Ref<sb::SceneObject>> blades;

    OpponentScene() {
        UseGameLayers();
        EventController::OnEnemyKill.Subscribe(Handler<&HubRecord::EnemyKill>(hub));
        EventController::OnLevelFailed.Subscribe(Handler<&HubRecord::LevelFailed>(hub));
        EventController::SendUnfreezeEvent.Subscribe(Handler<&HubRecord::Unfreeze>(hub));
        scene = &world.CreateScene("opponents", [this](sb::Scene& s) {
            BuildAudioController(s);
            player = &BuildPlayer(s);
            BuildCamera(s, *player);
            blades = BuildEnemyBladeTemplates(s);
        });
    }
    ~OpponentScene() override {
        EventController::OnEnemyKill.Unsubscribe(Handler<&HubRecord::EnemyKill>(hub));
        EventController::OnLevelFailed.Unsubscribe(Handler<&HubRecord::LevelFailed>(hub));
        EventController::SendUnfreezeEvent.Unsubscribe(Handler<&HubRecord::Unfreeze>(hub));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kOpponentFrame);
    }
    // Frames until `seconds` of game time have passed.
    void GameSeconds(float seconds) {
        const double until = world.Time().GameTime() + seconds;
        while (world.Time().GameTime() < until - 1e-6) world.Tick(kOpponentFrame);
    }

    EnemyController& Enemy(sb::Vec3 at, EnemySetup setup = {}, float yaw = 180) {
        return BuildEnemy(*scene, nullptr, at, yaw, setup, blades);
    }
    HostageController& Hostage(sb::Vec3 at) { return BuildHostage(*scene, nullptr, at, 180); }

    // A thrown blade of the player's, from its hand's template, sent at `velocity` from `at`.
    sb::SceneObject& PlayerBlade(sb::Vec3 at, sb::Vec3 velocity) {
        sb::SceneObject& copy = world.Spawn(*player->weaponControllers[0]->bulletTemplate, at, sb::Quat::Identity());
        Projectile* projectile = copy.GetComponent<Projectile>();
        projectile->velocity = velocity;
        projectile->SetVelocity();
        return copy;
    }
    // The player's dash sword, drawn and swept into `at`.
    sb::SceneObject& Sword(sb::Vec3 at) {
        sb::SceneObject& sword = *player->dashSword;
        sword.SetActive(true);
        sword.GetTransform().SetPosition(at);
        return sword;
    }

    int SoundsOf(std::string_view source) const {
        int n = 0;
        for (const sb::PlayedSound& played : sounds.Played()) n += played.source == source;
        return n;
    }
    int Haptics(sb::HapticImpact impact) const {
        int n = 0;
        for (const sb::HapticRequest& request : sb::HapticRecord()) n += request.impact == impact;
        return n;
    }
    int Spawned(std::string_view name) const {
        int n = 0;
        for (auto* effect : world.FindObjectsOfType<sb::ParticleEffect>(true)) n += effect->Owner().Name() == name;
        return n;
    }

    // A machine with the enemy's parameters and one empty state: nothing consumes a trigger.
    static std::shared_ptr<const sb::AnimatorController> StillMachine() {
        static const auto controller = [] {
            sb::ControllerSetup setup;
            setup.name = "still enemy";
            setup.parameters = {{"OnRope", sb::ParameterKind::Bool},
                                {"OnBalloon", sb::ParameterKind::Bool},
                                {"TimeScale", sb::ParameterKind::Float, 1},
                                {"PreThrow", sb::ParameterKind::Trigger},
                                {"Throw", sb::ParameterKind::Trigger}};
            setup.layers = {{.name = "base", .states = {{.name = "still"}}}};
            return sb::AnimatorController::Build(setup);
        }();
        return controller;
    }
};
