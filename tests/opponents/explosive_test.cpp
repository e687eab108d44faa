#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/event_handler.h"
#include "opponents/bullet.h"
#include "opponents/enemy_controller.h"
#include "opponents/explode_effect.h"
#include "opponents/explosive.h"
#include "opponents/hostage_controller.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/world.h"
#include "platform/services/haptics.h"
#include "platform/tween/tween_speed.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

namespace {

constexpr float kBarrelFrame = 1.0f / 60;

struct BarrelHeard {
    std::vector<int> kills;
    int levelFailed = 0;
    void EnemyKill(int amount) { kills.push_back(amount); }
    void LevelFailed() { ++levelFailed; }
};

// A barrel at the origin (its model, its inactive particles and pieces, its sound) and what may
// stand around it: enemies and hostages as bare roots with a body, a capsule and a ragdoll body,
// breakables as crates. Everything stands on the layer it is given.
struct BarrelScene : ::testing::Test {
    FreshGameRun fresh;
    sb::LogCapture log;  // the bare enemies and hostages lack their looks
    sb::SoundCapture sounds;
    sb::World world;
    BarrelHeard heard;
    sb::Scene* scene = nullptr;
    Explosive* barrel = nullptr;
    std::vector<sb::Body*> pieces;

    BarrelScene() {
        UseGameLayers();
        EventController::OnEnemyKill.Subscribe(Handler<&BarrelHeard::EnemyKill>(heard));
        EventController::OnLevelFailed.Subscribe(Handler<&BarrelHeard::LevelFailed>(heard));
        world.CreateScene("barrels", [this](sb::Scene& s) {
            scene = &s;
            BuildBarrel(s);
        });
    }
    ~BarrelScene() override {
        EventController::OnEnemyKill.Unsubscribe(Handler<&BarrelHeard::EnemyKill>(heard));
        EventController::OnLevelFailed.Unsubscribe(Handler<&BarrelHeard::LevelFailed>(heard));
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kBarrelFrame);
    }

    EnemyController& Enemy(sb::Vec3 at, int layer) {
        sb::SceneObject& root = Standing("Enemy", at, layer);
        auto& enemy = root.AddComponent<EnemyController>();
        enemy.ragdollPivot = Pivot(root);
        return enemy;
    }
    HostageController& Hostage(sb::Vec3 at, int layer) {
        sb::SceneObject& root = Standing("Hostage", at, layer);
        sb::SceneObject& variant = scene->CreateObject("Variant", &root.GetTransform());
        auto& hostage = root.AddComponent<HostageController>();
        hostage.animator = {sb::Ref<sb::Animator>(variant.AddComponent<sb::Animator>())};
        hostage.ragdollPivot = {Pivot(variant)};
        return hostage;
    }
    ExplodeEffect& Crate(sb::Vec3 at, int layer) {
        sb::SceneObject& crate = scene->CreateObject("Crate");
        crate.SetLayer(layer);
        crate.GetTransform().SetPosition(at);
        auto& body = crate.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        crate.AddComponent<sb::BoxVolume>();
        return crate.AddComponent<ExplodeEffect>();
    }
    // A player's blade, its model its first child, flying at `velocity` from `at`.
    Bullet& Blade(sb::Vec3 at, sb::Vec3 velocity) {
        sb::SceneObject& blade = scene->CreateObject("PlayerBlade");
        blade.SetTag(GameTags::kBullet);
        blade.GetTransform().SetPosition(at);
        auto& body = blade.AddComponent<sb::Body>();
        body.useGravity = false;
        auto& volume = blade.AddComponent<sb::BoxVolume>();
        volume.isTrigger = true;
        volume.size = {0.3f, 0.05f, 0.3f};
        scene->CreateObject("BladeModel", &blade.GetTransform());
        auto& bullet = blade.AddComponent<Bullet>();
        bullet.velocity = velocity;
        return bullet;
    }

private:
    sb::SceneObject& Standing(const char* name, sb::Vec3 at, int layer) {
        sb::SceneObject& root = scene->CreateObject(name);
        root.SetLayer(layer);
        root.GetTransform().SetPosition(at);
        auto& body = root.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& capsule = root.AddComponent<sb::CapsuleVolume>();
        capsule.isTrigger = true;
        capsule.center = {0, 1, 0};
        return root;
    }
    sb::Transform& Pivot(sb::SceneObject& parent) {
        sb::SceneObject& hips = scene->CreateObject("Hips", &parent.GetTransform());
        hips.GetTransform().SetLocalPosition({0, 1, 0});
        hips.AddComponent<sb::Body>().useGravity = false;
        hips.AddComponent<sb::BoxVolume>().size = {0.4f, 0.3f, 0.3f};
        return hips.GetTransform();
    }

    void BuildBarrel(sb::Scene& s) {
        sb::SceneObject& root = s.CreateObject("Barrel");
        root.AddComponent<sb::CapsuleVolume>().center = {0, 0.6f, 0};
        barrel = &root.AddComponent<Explosive>();
        barrel->model = s.CreateObject("Model", &root.GetTransform());
        sb::SceneObject& blast = s.CreateObject("Blast", &root.GetTransform());
        blast.AddComponent<sb::ParticleEffect>().playOnAwake = true;
        blast.SetActive(false);
        barrel->particles = blast;
        sb::SceneObject& parts = s.CreateObject("Pieces", &root.GetTransform());
        for (int i = 0; i < 3; ++i) {
            sb::SceneObject& piece = s.CreateObject("Piece " + std::to_string(i), &parts.GetTransform());
            piece.GetTransform().SetLocalPosition({0, 0.4f * static_cast<float>(i), 0});
            auto& body = piece.AddComponent<sb::Body>();
            body.isKinematic = true;
            body.useGravity = false;
            piece.AddComponent<sb::BoxVolume>().size = {0.5f, 0.3f, 0.5f};
            pieces.push_back(&body);
        }
        parts.SetActive(false);
        barrel->brokenBarrelParts = parts.GetTransform();
        sb::AudioSource& sound = s.CreateObject("explosion", &root.GetTransform()).AddComponent<sb::AudioSource>();
        sound.clip = sb::AudioClip::FromFloats("blast", 22050, 1, std::vector<float>(64, 0.1f));
        barrel->explosion = sound;
    }
};

int BarrelHeavyHaptics() {
    int n = 0;
    for (const sb::HapticRequest& request : sb::HapticRecord()) n += request.impact == sb::HapticImpact::Heavy;
    return n;
}

// The blast reaches enemies, hostages and breakables on "Enemy" and "Object", those it already
// overlaps included, and nothing on any other layer however close.
TEST_F(BarrelScene, TheBlastFindsEnemiesHostagesAndBreakablesOnTheirLayersOnly) {
    EnemyController& enemy = Enemy({3, 0, 0}, GameLayers::kEnemy);
    EnemyController& enemyOnObject = Enemy({0, 0, 6}, GameLayers::kObject);
    EnemyController& enemyOnDefault = Enemy({1, 0, 0}, GameLayers::kDefault);
    EnemyController& enemyFarAway = Enemy({14, 0, 0}, GameLayers::kEnemy);
    HostageController& hostage = Hostage({0, 0, 0.5f}, GameLayers::kEnemy);
    HostageController& hostageOnDefault = Hostage({-1, 0, 0}, GameLayers::kDefault);
    ExplodeEffect& crate = Crate({-4, 0.5f, 0}, GameLayers::kObject);
    ExplodeEffect& crateOnGround = Crate({-2, 0.5f, 0}, GameLayers::kGround);
    barrel->forceMul = 3;
    Frames(2);

    barrel->DoExplode(nullptr);
    EXPECT_TRUE(enemy.isDead);
    EXPECT_TRUE(enemyOnObject.isDead);
    EXPECT_FALSE(enemyOnDefault.isDead);
    EXPECT_FALSE(enemyFarAway.isDead);
    EXPECT_TRUE(hostage.isDead) << "overlapped at the start";
    EXPECT_FALSE(hostageOnDefault.isDead);
    EXPECT_TRUE(crate.isExploding);
    EXPECT_FALSE(crateOnGround.isExploding);
    EXPECT_EQ(heard.kills, (std::vector<int>{5, 5}));
    EXPECT_EQ(BarrelHeavyHaptics(), 1);
    EXPECT_EQ(sounds.Count("explosion", "blast"), 1);
    EXPECT_TRUE(barrel->particles->ActiveSelf());

    // The hostage fails the level 0.5 s of real time later; a breakable gets the full push, not
    // the barrel's multiplier.
    Frames(28);
    EXPECT_EQ(heard.levelFailed, 0);
    Frames(3);
    EXPECT_EQ(heard.levelFailed, 1);
    const sb::Body& crateBody = *crate.Owner().GetComponent<sb::Body>();
    EXPECT_FALSE(crateBody.isKinematic);
    EXPECT_LE(-crateBody.velocity.x, 4 * 129 + 0.01f);
    EXPECT_GE(-crateBody.velocity.x, 4 * 80 - 0.01f);
}

// An enemy a blade has killed has left the sweep (its capsule is off) and is counted once; a
// hostage a blade has killed keeps its capsule, so the blast kills it again and the hub hears a
// second level-failed report.
TEST_F(BarrelScene, ABladeKilledEnemyIsNotFoundAgainButABladeKilledHostageIs) {
    EnemyController& enemy = Enemy({3, 0, 0}, GameLayers::kEnemy);
    HostageController& hostage = Hostage({-3, 0, 0}, GameLayers::kEnemy);
    Frames(2);
    Bullet& first = Blade({3, 1, -2}, {0, 0, 1});
    Bullet& second = Blade({-3, 1, -2}, {0, 0, 1});
    first.SetVelocity();
    second.SetVelocity();
    for (int i = 0; i < 60 && !(enemy.isDead && hostage.isDead); ++i) Frames(1);
    ASSERT_TRUE(enemy.isDead);
    ASSERT_TRUE(hostage.isDead);
    EXPECT_EQ(heard.kills, std::vector<int>{5});

    barrel->DoExplode(nullptr);
    EXPECT_EQ(heard.kills, std::vector<int>{5}) << "the kill is reported once";
    for (int i = 0; i < 40; ++i) Frames(1);
    EXPECT_EQ(heard.levelFailed, 2) << "the blade's report and the blast's";
}

// The pieces fly 0.06 s of game time after the blast, on the tween layer (its factor stretches the
// wait): each pushed by (a, b, 1), a from -10 to 9 and b from 8 to 14, and set spinning.
TEST_F(BarrelScene, ThePiecesFlyAMomentAfterTheBlastAndTheModelGoes) {
    sb::SetTweenSpeed(0.5f);
    barrel->DoExplode(nullptr);
    Frames(6);  // 0.1 s: 0.05 s of the layer's time
    EXPECT_TRUE(barrel->model->ActiveSelf());
    EXPECT_FALSE(barrel->brokenBarrelParts->Owner().ActiveSelf());
    Frames(2);
    EXPECT_FALSE(barrel->model->ActiveSelf());
    EXPECT_TRUE(barrel->brokenBarrelParts->Owner().ActiveSelf());
    for (sb::Body* piece : pieces) {
        const std::string name = piece->Owner().Name();
        EXPECT_FALSE(piece->isKinematic) << name;
        const sb::Vec3 push = piece->velocity * piece->mass;
        EXPECT_GE(push.x, -10 - 0.01f) << name;
        EXPECT_LE(push.x, 9 + 0.01f) << name;
        EXPECT_GE(push.y, 8 - 0.01f) << name;
        EXPECT_LE(push.y, 14 + 0.01f) << name;
        EXPECT_NEAR(push.z, 1, 1e-3f) << name;
        EXPECT_LE(sb::Length(piece->angularVelocity), 10 + 1e-3f) << name;
        EXPECT_EQ(piece->GetTransform().Parent(), barrel->brokenBarrelParts.Get()) << "the pieces stay together";
    }
}

// A blade sets the barrel off and flies on without its model; a second blade sets it off again:
// the sound, the particles and the pieces' push once more.
TEST_F(BarrelScene, EveryBladeSetsTheBarrelOffAndFliesOnWithoutItsModel) {
    Frames(1);
    Bullet& blade = Blade({0, 0.6f, -3}, {0, 0, 1});
    for (int i = 0; i < 60 && BarrelHeavyHaptics() == 0; ++i) Frames(1);
    ASSERT_EQ(BarrelHeavyHaptics(), 1);
    EXPECT_FALSE(blade.GetTransform().Child(0).Owner().ActiveSelf());
    EXPECT_TRUE(blade.Owner().GetComponent<sb::Volume>()->Enabled()) << "a barrel does not spend the blade";
    Frames(10);
    const sb::ParticleEffect& burst = *barrel->particles->GetComponent<sb::ParticleEffect>();
    EXPECT_EQ(burst.PlayCount(), 1);
    const float firstSpeed = sb::Length(pieces[0]->velocity);

    sb::SceneObject& other = Blade({0, 0.6f, 3}, {0, 0, -1}).Owner();
    for (int i = 0; i < 60 && BarrelHeavyHaptics() == 1; ++i) Frames(1);
    EXPECT_EQ(BarrelHeavyHaptics(), 2);
    EXPECT_EQ(sounds.Count("explosion", "blast"), 2);
    EXPECT_EQ(burst.PlayCount(), 2);
    Frames(10);
    EXPECT_NE(sb::Length(pieces[0]->velocity), firstSpeed) << "pushed again";
    EXPECT_FALSE(other.GetTransform().Child(0).Owner().ActiveSelf());
}

TEST_F(BarrelScene, WithoutPiecesTheModelGoesAndNothingFlies) {
    barrel->brokenBarrelParts.Reset();
    barrel->DoExplode(nullptr);
    Frames(6);
    EXPECT_FALSE(barrel->model->ActiveSelf());
    for (sb::Body* piece : pieces) EXPECT_TRUE(piece->isKinematic);
}

}  // namespace
