#pragma once

// A small player built in the test: the root with its body, trigger volume and path follower on a
// bent path; the model with an animator, the neck, two hands with aim lines, the ragdoll and the
// swords; the follow camera; an audio controller with the sources the player plays. Taps go through
// the pointer as the headless runner feeds it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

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
        sb::ClearHapticRecord();
    }
    ~PlayerScene() override {
        EventController::OnSlowmoStarted.Unsubscribe(Handler<&Heard::SlowmoStarted>(heard));
        EventController::OnEnableStarUI.Unsubscribe(Handler<&Heard::EnableStarUI>(heard));
        EventController::OnLevelFailed.Unsubscribe(Handler<&Heard::LevelFailed>(heard));
        ScreenCalls::Get() = {};
        EventController::GameOver = false;
        PlayerController::PlayerPos = {};
        WeaponController::StarLeft = 6;
        sb::SetTweenSpeed(1);
        sb::ClearHapticRecord();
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

private:
    static std::shared_ptr<const sb::AnimatorController> Controller() {
        sb::ControllerSetup setup;
        setup.name = "player";
        setup.parameters.push_back({kMoveStateParameter, sb::ParameterKind::Int, 0});
        for (int i = 1; i <= 6; ++i)
            setup.parameters.push_back({ActionStateTrigger(static_cast<ActionState>(i)), sb::ParameterKind::Trigger, 0});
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

        sb::SceneObject& playerObject = scene.CreateObject("Player");
        playerObject.SetTag(GameTags::kPlayer);
        root = &playerObject.GetTransform();
        rootBody = &playerObject.AddComponent<sb::Body>();
        rootBody->isKinematic = true;
        rootBody->useGravity = false;
        sb::CapsuleVolume& capsule = playerObject.AddComponent<sb::CapsuleVolume>();
        capsule.isTrigger = true;
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        follower = &playerObject.AddComponent<sb::PathFollower>();
        follower->path = path;
        follower->speed = 5;
        follower->startAtWorldPosition = true;
        player = &playerObject.AddComponent<PlayerController>();

        sb::SceneObject& modelObject = scene.CreateObject("Model", root);
        model = &modelObject.GetTransform();
        model->SetLocalEulerAngles({0, kModelYaw, 0});
        anim = &modelObject.AddComponent<sb::Animator>(Controller());
        neck = &scene.CreateObject("Neck", model).GetTransform();
        neck->SetLocalPosition({0, 1.6f, 0});
        neck->SetLocalEulerAngles(kNeckRest);
        sb::Transform& followTarget = scene.CreateObject("FollowTarget", root).GetTransform();
        followTarget.SetLocalPosition({0, 1.5f, 0});

        for (int i = 0; i < 2; ++i) {
            sb::SceneObject& hand = scene.CreateObject(i == 0 ? "HandR" : "HandL", model);
            hand.GetTransform().SetLocalPosition({i == 0 ? 0.3f : -0.3f, 1.2f, 0.2f});
            // Turned about z, so that a hand's own up axis is not the model's.
            hand.GetTransform().SetLocalEulerAngles({0, 0, i == 0 ? 90.0f : -30.0f});
            hands[i] = &hand.AddComponent<WeaponController>();
            aimLines[i] = &scene.CreateObject("AimLine", &hand.GetTransform());
            aimLines[i]->SetActive(false);
            hands[i]->aimLine = aimLines[i];
            hands[i]->spawnPoint = &scene.CreateObject("SpawnPoint", &hand.GetTransform()).GetTransform();
        }

        sb::SceneObject& hips = scene.CreateObject("Hips", model);
        hips.GetTransform().SetLocalPosition({0, 1, 0});
        pivot = &hips.GetTransform();
        sb::SceneObject& spine = scene.CreateObject("Spine", pivot);
        spine.GetTransform().SetLocalPosition({0, 0.4f, 0});
        for (sb::SceneObject* bone : {&hips, &spine}) {
            ragdollBodies.push_back(&bone->AddComponent<sb::Body>());
            sb::SphereVolume& volume = bone->AddComponent<sb::SphereVolume>();
            volume.radius = 0.15f;
            ragdollVolumes.push_back(&volume);
        }

        dashSword = &scene.CreateObject("DashSword", root);
        dashSword->SetActive(false);
        swordObject = &scene.CreateObject("SwordObject", root);
        swordObject->SetActive(false);
        backSword = &scene.CreateObject("BackSword", root);
        runParticle = &scene.CreateObject("RunDust", root).AddComponent<sb::ParticleEffect>();
        jumpParticle = &scene.CreateObject("JumpDust", root).AddComponent<sb::ParticleEffect>();

        sb::SceneObject& camera = scene.CreateObject("PlayerCamera");
        cvm = &camera.AddComponent<sb::VirtualCamera>();
        cvm->follow = followTarget;

        player->bloodTemplate = scene.CreateTemplate("Blood");
        player->model = model;
        player->followTarget = followTarget;
        player->splineWalker = follower;
        player->cvm = cvm;
        player->anim = anim;
        player->dashSword = dashSword;
        player->swordObject = swordObject;
        player->swordObject2 = scene.CreateObject("SwordObject2", root);
        player->backSword = backSword;
        player->weaponControllers = {hands[0], hands[1]};
        player->ragdollPivot = pivot;
        player->runParticle = runParticle;
        player->jumpParticle = jumpParticle;
        player->neckTransform = neck;
        player->staticSlash = scene.CreateObject("StaticSlash", root);
        player->slash = scene.CreateObject("Slash", root);
        player->playerTrail = scene.CreateObject("PlayerTrail", root);
        player->shockWave = scene.CreateObject("ShockWave", root);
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
