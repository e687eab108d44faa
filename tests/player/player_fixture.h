#pragma once

// The game's player as the content builds it, on a bent path with the follow camera and an audio
// controller that has the sources the player plays. The tests change only what they need of it: a
// plain animator controller, whose states play no clips, so that no bone moves and no take-off
// comes on its own; the model turned on the root; a neck whose rest pose is not zero; hands turned
// about z. Taps go through the pointer as the headless runner feeds it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/camera_prefab.h"
#include "content/player_prefab.h"
#include "events/event_controller.h"
#include "events/event_handler.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_speed.h"
#include "player/player_controller.h"
#include "player/weapon_controller.h"
#include "screens/screen_calls.h"
#include "services/audio_controller.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

inline constexpr float kFrame = 1.0f / 60.0f;
// The model is turned on the root, so that a bone's local angles and axes are not its world ones.
inline constexpr float kModelYaw = 30;
// The neck's rest pose is not zero, so that a landing that restores it shows.
inline constexpr sb::Vec3 kNeckRest{10, 20, 0};

// Counts the hub events the player and the zones raise, and the screen calls the player makes.
struct Heard {
    int slowmoStarted = 0;
    int starPanelShown = 0;
    int levelFailed = 0;
    int startGame = 0;
    int showLevelComplete = 0;
    void SlowmoStarted() { ++slowmoStarted; }
    void EnableStarUI() { ++starPanelShown; }
    void LevelFailed() { ++levelFailed; }
};

struct PlayerScene : ::testing::Test {
    FreshGameRun fresh;  // first, so that the run state is put back after the world has gone
    sb::World world;
    Heard heard;

    sb::SplinePath* path = nullptr;
    PlayerController* player = nullptr;
    sb::Body* rootBody = nullptr;
    sb::PathFollower* follower = nullptr;
    sb::Transform* root = nullptr;
    sb::Transform* model = nullptr;
    sb::Animator* anim = nullptr;
    sb::Transform* neck = nullptr;
    WeaponController* hands[2] = {};
    sb::SceneObject* aimLines[2] = {};
    sb::Transform* pivot = nullptr;
    std::vector<sb::Body*> ragdollBodies;
    std::vector<sb::Volume*> ragdollVolumes;
    sb::VirtualCamera* cvm = nullptr;
    sb::SceneObject* dashSword = nullptr;
    sb::SceneObject* swordObject = nullptr;
    sb::SceneObject* backSword = nullptr;
    sb::ParticleEffect* runParticle = nullptr;
    sb::ParticleEffect* jumpParticle = nullptr;

    PlayerScene() {
        UseGameLayers();
        EventController::OnSlowmoStarted.Subscribe(Handler<&Heard::SlowmoStarted>(heard));
        EventController::OnEnableStarUI.Subscribe(Handler<&Heard::EnableStarUI>(heard));
        EventController::OnLevelFailed.Subscribe(Handler<&Heard::LevelFailed>(heard));
        ScreenCalls::Get().startGame = [this] { ++heard.startGame; };
        ScreenCalls::Get().showLevelComplete = [this] { ++heard.showLevelComplete; };
    }
    // What counts into `heard` is taken off at once: `heard` goes before the world, whose teardown
    // may still raise. The rest of the run state waits for `fresh`.
    ~PlayerScene() override {
        EventController::OnSlowmoStarted.Unsubscribe(Handler<&Heard::SlowmoStarted>(heard));
        EventController::OnEnableStarUI.Unsubscribe(Handler<&Heard::EnableStarUI>(heard));
        EventController::OnLevelFailed.Unsubscribe(Handler<&Heard::LevelFailed>(heard));
        ScreenCalls::Get() = {};
    }

    void Build() {
        world.CreateScene("player", [this](sb::Scene& scene) { BuildInto(scene); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kFrame);
    }
    // A tap: down for one frame, up the next, as the headless runner plays it.
    void Tap() {
        world.Input().Press({100, 100});
        world.Tick(kFrame);
        world.Input().Release({100, 100});
        world.Tick(kFrame);
    }
    int MoveStateNow() const { return anim->GetInteger(kMoveStateParameter); }

    // A solid still box on the "Ground" layer whose top is at y = 0, centred at (x, z).
    sb::SceneObject& MakeGround(sb::Vec3 at) {
        sb::SceneObject& ground = world.ActiveScene()->CreateObject("Ground");
        ground.SetLayer(GameLayers::kGround);
        ground.GetTransform().SetPosition({at.x, -0.1f, at.z});
        ground.AddComponent<sb::BoxVolume>().size = {4, 0.2f, 4};
        return ground;
    }
    // An enemy blade: a small trigger on a dynamic body flying at `velocity`.
    sb::SceneObject& MakeBlade(sb::Vec3 at, sb::Vec3 velocity) {
        sb::SceneObject& blade = world.ActiveScene()->CreateObject("EnemyBlade");
        blade.SetTag(GameTags::kEnemyBullet);
        blade.GetTransform().SetPosition(at);
        blade.GetTransform().SetRotation(sb::Quat::Euler(0, 90, 0));  // its right axis points along -z
        sb::Body& body = blade.AddComponent<sb::Body>();
        body.useGravity = false;
        body.velocity = velocity;
        sb::SphereVolume& volume = blade.AddComponent<sb::SphereVolume>();
        volume.radius = 0.1f;
        volume.isTrigger = true;
        return blade;
    }
    // An enemy blade where the player stands, and the frames until it has killed the player.
    void KillWithABlade() {
        MakeBlade(root->Position() + sb::Vec3{0, 1, 0}, {});
        for (int i = 0; i < 30 && !player->IsDead(); ++i) Frames(1);
        ASSERT_TRUE(player->IsDead());
    }

private:
    static std::shared_ptr<const sb::AnimatorController> Controller() {
        sb::ControllerSetup setup;
        setup.name = "player";
        setup.parameters.push_back({kMoveStateParameter, sb::ParameterKind::Int, 0});
        for (int i = 1; i <= 6; ++i)
            setup.parameters.push_back(
                {ActionStateTrigger(static_cast<ActionState>(i)), sb::ParameterKind::Trigger, 0});
        sb::LayerSetup base;
        base.name = "base";
        base.initialState = "idle";
        base.states = {{"idle"}, {"jump"}};
        sb::TransitionSetup toJump;
        toJump.from = sb::kAnyState;
        toJump.to = "jump";
        toJump.conditions = {sb::IntEquals(kMoveStateParameter, static_cast<int>(MoveState::Jumping))};
        toJump.toSelf = false;
        base.transitions = {toJump};
        setup.layers = {base};
        return sb::AnimatorController::Build(setup);
    }

    static sb::AudioSource& Source(sb::Scene& scene, sb::Transform& parent, const char* name) {
        sb::AudioSource& source = scene.CreateObject(name, &parent).AddComponent<sb::AudioSource>();
        const std::vector<float> samples(64, 0.1f);
        source.clip = sb::AudioClip::FromFloats(std::string(name) + "_clip", 22050, 1, samples);
        return source;
    }

    void BuildInto(sb::Scene& scene) {
        sb::SceneObject& pathObject = scene.CreateObject("Path");
        path = &pathObject.AddComponent<sb::SplinePath>(std::vector<sb::Vec3>{{0, 0, 0}, {10, 0, 20}, {0, 0, 40}});

        sb::SceneObject& audio = scene.CreateObject("Audio");
        AudioController& sounds = audio.AddComponent<AudioController>();
        sounds.landing = Source(scene, audio.GetTransform(), "landing");
        sounds.playerDead = Source(scene, audio.GetTransform(), "playerDead");
        sounds.footstep = Source(scene, audio.GetTransform(), "footstep");
        sounds.footstepClips = {Source(scene, audio.GetTransform(), "step").clip};
        sounds.slowMo = Source(scene, audio.GetTransform(), "slowMo");
        sounds.slowmoClips = {Source(scene, audio.GetTransform(), "slowmo").clip};
        sounds.throwBlade = Source(scene, audio.GetTransform(), "throwBlade");
        sounds.throwClips = {Source(scene, audio.GetTransform(), "throw").clip};
        sb::AudioSource& slash = Source(scene, audio.GetTransform(), "slash");
        sounds.slash = slash;
        sounds.slashClips = {slash.clip};

        player = &BuildPlayer(scene, {.runSpeed = 5});
        cvm = &BuildCamera(scene, *player);
        root = &player->GetTransform();
        rootBody = root->Owner().GetComponent<sb::Body>();
        follower = player->splineWalker.Get();
        follower->path = path;

        model = player->model.Get();
        model->SetLocalEulerAngles({0, kModelYaw, 0});
        anim = player->anim.Get();
        anim->SetController(Controller());
        neck = player->neckTransform.Get();
        neck->SetLocalEulerAngles(kNeckRest);
        for (int i = 0; i < 2; ++i) {
            hands[i] = player->weaponControllers[i].Get();
            // Turned about z, so that a hand's own up axis is not the model's.
            hands[i]->GetTransform().SetLocalEulerAngles({0, 0, i == 0 ? 90.0f : -30.0f});
            aimLines[i] = hands[i]->aimLine.Get();
        }

        pivot = player->ragdollPivot.Get();
        ragdollBodies = pivot->Owner().GetComponentsInChildren<sb::Body>(true);
        ragdollVolumes = pivot->Owner().GetComponentsInChildren<sb::Volume>(true);
        dashSword = player->dashSword.Get();
        swordObject = player->swordObject.Get();
        backSword = player->backSword.Get();
        runParticle = player->runParticle.Get();
        jumpParticle = player->jumpParticle.Get();
    }
};

// The player built and through its first frame.
struct PlayerTest : PlayerScene {
    void SetUp() override {
        Build();
        Frames(1);
    }
};

inline int HapticCount(sb::HapticImpact impact) {
    int n = 0;
    for (const sb::HapticRequest& request : sb::HapticRecord()) n += request.impact == impact;
    return n;
}
