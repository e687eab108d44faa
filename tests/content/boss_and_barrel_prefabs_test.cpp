// The boss, the barrel and the breakables as the content builds them, beside the content's player:
// what they are made of plays as the game needs it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio_controller_prefab.h"
#include "content/barrel_prefab.h"
#include "content/boss_prefab.h"
#include "content/breakable_prefab.h"
#include "content/camera_prefab.h"
#include "content/player_prefab.h"
#include "content_problems.h"
#include "events/event_controller.h"
#include "opponents/boss_weapon.h"
#include "opponents/bullet.h"
#include "platform/core/log.h"
#include "platform/physics/body.h"
#include "platform/scene/world.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"
#include "utility/game_tags.h"

namespace {

constexpr float kBossAndBarrelFrame = 1.0f / 60;

struct BossAndBarrelPrefabs : ::testing::Test {
    FreshGameRun fresh;
    sb::LogCapture log;
    sb::World world;
    sb::Scene* scene = nullptr;
    PlayerController* player = nullptr;

    BossAndBarrelPrefabs() { UseGameLayers(); }

    void Build(const std::function<void(sb::Scene&)>& more) {
        world.CreateScene("opponents", [&](sb::Scene& s) {
            scene = &s;
            player = &BuildPlayer(s);
            BuildCamera(s, *player);
            BuildAudioController(s);
            more(s);
        });
        Frames(1);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Tick(kBossAndBarrelFrame);
    }
    std::vector<Bullet*> Flying(const char* name) const {
        std::vector<Bullet*> out;
        for (sb::SceneObject* root : scene->Roots())
            if (root->Name() == name)
                if (Bullet* bullet = root->GetComponent<Bullet>()) out.push_back(bullet);
        return out;
    }
};

// The boss's throw clip releases through the relay into its weapon; the weapon only fills in the
// blade's direction, and the blade's own first frame sets it flying at its speed.
TEST_F(BossAndBarrelPrefabs, TheBossThrowsFromItsClipAndItsBladeFliesAtItsSpeed) {
    BossController* boss = nullptr;
    Build([&](sb::Scene& s) { boss = &BuildBoss(s, nullptr, {.position = {0, 0, 7}}); });
    EXPECT_EQ(ContentProblems(log.Lines()), std::vector<std::string>{});
    ASSERT_NE(boss->bossWeapon.Get(), nullptr);
    BossWeapon& weapon = *boss->bossWeapon;
    ASSERT_NE(weapon.starThrow.Get(), nullptr) << "a blade in the hand";
    EXPECT_TRUE(boss->headShotTrigger->Owner().ActiveInHierarchy());
    EXPECT_EQ(boss->headShotTrigger->Owner().Layer(), GameLayers::kHead);

    sb::Time().SetTimeScale(0.2f);
    boss->animator->SetTrigger("Throw");
    // The clip plays at real speed whatever the slow motion: its release comes 0.3 s of real time on.
    for (int i = 0; i < 30 && Flying("BossBlade").empty(); ++i) Frames(1);
    const std::vector<Bullet*> thrown = Flying("BossBlade");
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_FALSE(weapon.starThrow->ActiveSelf());
    Frames(1);
    const Bullet& blade = *thrown[0];
    EXPECT_GT(sb::Length(blade.velocity), 2) << "the weapon's direction, not of unit length";
    EXPECT_NEAR(sb::Length(blade.rBody->velocity), blade.speed, 1e-3f);
    EXPECT_LT(sb::Distance(sb::Normalized(blade.rBody->velocity), sb::Normalized(blade.velocity)), 1e-4f);
    EXPECT_TRUE(blade.Owner().CompareTag(GameTags::kEnemyBullet));
    Frames(24);
    EXPECT_TRUE(weapon.starThrow->ActiveSelf()) << "back in the hand 0.4 s of real time after";
}

// The boss's neck follows the player after the clips have posed the bones: no clip keys it.
TEST_F(BossAndBarrelPrefabs, TheBossesNeckStaysOnThePlayerThroughItsClips) {
    BossController* boss = nullptr;
    Build([&](sb::Scene& s) { boss = &BuildBoss(s, nullptr, {.position = {0, 0, 7}}); });
    player->GetTransform().SetPosition({-20, 0, 6});
    boss->animator->SetTrigger("Throw");
    Frames(10);
    EXPECT_NEAR(boss->neckPoint->LocalEulerAngles().y, 30, 0.05f);
}

// A player's blade into the barrel breaks what stands around it: a crate thrown whole and a stack
// whose boxes are released one by one. The sword breaks a breakable it touches, unless it is
// static.
TEST_F(BossAndBarrelPrefabs, ABladeIntoTheBarrelBreaksTheCrateAndTheStackAroundIt) {
    Explosive* barrel = nullptr;
    ExplodeEffect* crate = nullptr;
    ExplodeEffect* stack = nullptr;
    Build([&](sb::Scene& s) {
        barrel = &BuildBarrel(s, nullptr, {.position = {0, 0, 10}});
        crate = &BuildBreakable(s, nullptr, {.position = {3, 0, 10}});
        stack = &BuildBreakable(s, nullptr, {.position = {-4, 0, 12}, .kind = BreakableKind::Stack});
    });
    EXPECT_EQ(ContentProblems(log.Lines()), std::vector<std::string>{});
    const std::vector<sb::Body*> boxes = stack->Owner().GetComponentsInChildren<sb::Body>(true);
    ASSERT_EQ(boxes.size(), 3u);

    sb::SceneObject& blade =
        world.Spawn(*player->weaponControllers[0]->bulletTemplate, {0, 0.6f, 7}, sb::Quat::Identity());
    blade.GetComponent<Bullet>()->velocity = {0, 0, 1};
    for (int i = 0; i < 60 && !crate->isExploding; ++i) Frames(1);
    EXPECT_TRUE(crate->isExploding);
    EXPECT_TRUE(stack->isExploding);
    Frames(10);
    EXPECT_FALSE(barrel->model->ActiveSelf());
    EXPECT_FALSE(crate->Owner().GetComponent<sb::Body>()->isKinematic);
    EXPECT_FALSE(stack->Owner().ActiveSelf());
    for (sb::Body* box : boxes) EXPECT_FALSE(box->isKinematic) << box->Owner().Name();
}

class BreakableSword : public BossAndBarrelPrefabs, public ::testing::WithParamInterface<bool> {};

TEST_P(BreakableSword, TheSwordBreaksABreakableUnlessItIsStatic) {
    const bool makeStatic = GetParam();
    ExplodeEffect* crate = nullptr;
    Build([&](sb::Scene& s) {
        crate = &BuildBreakable(s, nullptr, {.position = {0, 0, 5}, .makeStatic = makeStatic});
    });
    player->dashSword->SetActive(true);
    Frames(2);
    // The sword is held at the height of the crate's middle.
    player->GetTransform().SetPosition({0, -0.65f, 4});
    Frames(3);
    EXPECT_EQ(crate->isExploding, !makeStatic);
}

INSTANTIATE_TEST_SUITE_P(Breakables, BreakableSword, ::testing::Bool(),
                         [](const auto& tested) { return std::string(tested.param ? "static" : "breakable"); });

}  // namespace
