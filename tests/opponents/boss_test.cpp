#include <gtest/gtest.h>

#include <cmath>

#include "opponents/boss_fixture.h"
#include "platform/tween/tween_speed.h"
#include "support/case_name.h"

namespace {

// With the defaults the sixth hit kills: five leave about 0.1 of the health. The death's unfreeze
// with true comes 1 s of real time after it and the level's completion 0.5 s of game time after
// it, each on its own clock, so which comes first depends on the time scale.
struct BossDeathCase {
    const char* name;
    float timeScale;
    bool unfreezeBeforeComplete;
};

class BossDeath : public BossFixture, public ::testing::WithParamInterface<BossDeathCase> {};

TEST_P(BossDeath, TheSixthHitKillsAndTheLevelCompletesHalfASecondOfGameTimeLater) {
    const BossDeathCase& c = GetParam();
    Build();
    sb::Time().SetTimeScale(c.timeScale);
    for (int i = 0; i < 5; ++i) Hit();
    EXPECT_NEAR(boss->health, 0.1f, 1e-5f);
    EXPECT_FALSE(boss->isDead);
    EXPECT_TRUE(heard.kills.empty());
    EXPECT_EQ(heard.unfreezes, std::vector<bool>(5, false)) << "each hit it survives ends the slow motion";
    EXPECT_EQ(BossHaptics(sb::HapticImpact::Light), 5);
    EXPECT_EQ(Sounds("hit"), 5);

    Hit();
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(heard.bossHits, std::vector<float>(6, 0.18f));
    EXPECT_EQ(heard.kills, std::vector<int>{100});
    EXPECT_EQ(BossHaptics(sb::HapticImpact::Heavy), 1);
    EXPECT_EQ(BossHaptics(sb::HapticImpact::Light), 5) << "the lethal hit has no light haptic";
    EXPECT_EQ(Sounds("hit"), 5) << "nor the hit sound";
    EXPECT_EQ(Sounds("bossVoice"), 1) << "but a death clip";
    EXPECT_FALSE(animator->Enabled());
    for (const sb::Ref<sb::Body>& body : boss->bodies) EXPECT_FALSE(body->isKinematic);
    for (const sb::Ref<sb::Volume>& volume : boss->colliders) EXPECT_TRUE(volume->Enabled());
    EXPECT_EQ(followTarget->Parent(), nullptr) << "the camera's point swings over to the boss";

    // Within a frame and a half of game time of the moment, either side.
    const float margin = 1.5f * kBossFrame * c.timeScale;
    GameSeconds(0.5f - margin);
    EXPECT_EQ(heard.levelComplete, 0);
    GameSeconds(2 * margin);
    EXPECT_EQ(heard.levelComplete, 1);
    RealSeconds(1.1f);
    EXPECT_EQ(heard.levelComplete, 1);
    ASSERT_EQ(heard.unfreezes.size(), 7u);
    const std::vector<bool> death(heard.unfreezes.begin() + 5, heard.unfreezes.end());
    if (c.unfreezeBeforeComplete) {
        EXPECT_EQ(death, (std::vector<bool>{true, false}));
        EXPECT_EQ(heard.unfreezesAtComplete, 7u);
    } else {
        EXPECT_EQ(death, (std::vector<bool>{false, true}));
        EXPECT_EQ(heard.unfreezesAtComplete, 6u);
    }
    GameSeconds(0.5f);
    EXPECT_NEAR(followTarget->Position().x, kBossAt.x, 1e-4f) << "1 s of game time after the death";

    Hit();
    EXPECT_EQ(heard.bossHits.size(), 6u) << "a contact after the death is ignored";
}

INSTANTIATE_TEST_SUITE_P(Boss, BossDeath,
                         ::testing::Values(BossDeathCase{"slow_motion", 0.2f, true},
                                           BossDeathCase{"full_speed", 1, false}),
                         CaseName());

// The fake order comes 0.05 s and the real one `fireDelay` after the slow motion starts, in game
// time; a hit cancels what is still pending and blocks the weapon until the next start.
struct BossOrderCase {
    const char* name;
    float hitAt;  // game seconds after the start; below 0: no hit
    bool fakeFires, realFires;
};

class BossOrders : public BossFixture, public ::testing::WithParamInterface<BossOrderCase> {};

TEST_P(BossOrders, AHitCancelsThePendingThrowOrders) {
    const BossOrderCase& c = GetParam();
    Build();
    sb::Time().SetTimeScale(0.2f);
    EventController::OnSlowmoStartedCalled();
    bool fake = false, real = false;
    bool hit = false;
    const double start = sb::Time().GameTime();
    while (sb::Time().GameTime() - start < 1) {
        if (!hit && c.hitAt >= 0 && sb::Time().GameTime() - start >= c.hitAt - 1e-4) {
            Hit();
            hit = true;
        }
        Frames(1);
        if (animator->GetBool("Throw")) {
            (weapon->fakeThrow ? fake : real) = true;
            animator->ResetTrigger("Throw");
        }
    }
    EXPECT_EQ(fake, c.fakeFires) << c.name;
    EXPECT_EQ(real, c.realFires) << c.name;
    EXPECT_EQ(weapon->dontThrow, hit) << c.name;

    // The next start clears the block.
    EventController::OnSlowmoStartedCalled();
    EXPECT_FALSE(boss->stopThrow);
    EXPECT_FALSE(weapon->dontThrow);
}

INSTANTIATE_TEST_SUITE_P(Boss, BossOrders,
                         ::testing::Values(BossOrderCase{"no_hit", -1, true, true},
                                           BossOrderCase{"hit_at_0_02", 0.02f, false, false},
                                           BossOrderCase{"hit_between_the_orders", 0.2f, true, false}),
                         CaseName());

TEST_F(BossFixture, TheOrdersComeAtTheirTimesAndNotWhileThePlayerIsDead) {
    Build();
    sb::Time().SetTimeScale(0.2f);  // frames of a 300th of a game second
    EventController::OnSlowmoStartedCalled();
    GameSeconds(0.045f);
    EXPECT_FALSE(animator->GetBool("Throw"));
    GameSeconds(0.01f);
    EXPECT_TRUE(animator->GetBool("Throw"));
    EXPECT_TRUE(weapon->fakeThrow);
    animator->ResetTrigger("Throw");
    GameSeconds(0.44f);
    EXPECT_FALSE(animator->GetBool("Throw"));
    GameSeconds(0.01f);
    EXPECT_TRUE(animator->GetBool("Throw"));
    EXPECT_FALSE(weapon->fakeThrow);
    animator->ResetTrigger("Throw");

    sb::SceneObject& blade = scene->CreateObject("EnemyBlade");
    blade.SetTag(GameTags::kEnemyBullet);
    blade.AddComponent<sb::Body>().isKinematic = true;
    player->OnTriggerEnter(blade.AddComponent<sb::SphereVolume>());
    ASSERT_TRUE(player->IsDead());
    EventController::OnSlowmoStartedCalled();
    GameSeconds(0.6f);
    EXPECT_FALSE(animator->GetBool("Throw"));
    EXPECT_FALSE(weapon->fakeThrow) << "the orders still run; they only fire nothing";
}

TEST_F(BossFixture, OnceTheHeadIsMarkedEveryHitIsAHeadHitTheSwordsToo) {
    Build();
    Hit();
    EXPECT_EQ(Sounds("headShot"), 0);
    EXPECT_FALSE(label->Owner().ActiveSelf());
    // Blood of a body hit shows before the root's first child.
    sb::SceneObject* blood = scene->Roots().back();
    EXPECT_EQ(blood->Name(), "BossBlood");
    EXPECT_LT(sb::Distance(blood->GetTransform().Position(), animator->GetTransform().Position() - sb::Vec3{0, 0, 1}),
              1e-4f);

    head->headShotFound = true;
    Hit(/*sword=*/true);
    EXPECT_EQ(Sounds("headShot"), 1);
    const sb::Vec3 headAt = head->GetTransform().Position();
    for (sb::SceneObject* root : scene->Roots())
        if (root->Name() == "BossBlood") blood = root;
    EXPECT_LT(sb::Distance(blood->GetTransform().Position(), headAt - sb::Vec3{0, 0, 1}), 1e-4f);
    sb::Transform& text = label->GetTransform();
    EXPECT_TRUE(label->Owner().ActiveSelf());
    EXPECT_EQ(text.Parent(), nullptr);
    EXPECT_FLOAT_EQ(label->color.a, 1);
    EXPECT_LT(sb::Distance(text.Position(), headAt + sb::Vec3{0, 0.8f, -2}), 1e-4f);

    // It rises and fades on real time, whatever the slow motion.
    sb::Time().SetTimeScale(0.2f);
    RealSeconds(1.5f);
    EXPECT_GT(text.Position().y, headAt.y + 0.8f + 1);
    EXPECT_LT(label->color.a, 0.9f);
    EXPECT_GT(label->color.a, 0.1f);

    // The next hit starts the rise again; the running fade goes on.
    Hit();
    EXPECT_EQ(Sounds("headShot"), 2);
    EXPECT_LT(sb::Distance(text.Position(), headAt + sb::Vec3{0, 0.8f, -2}), 1e-4f);
    EXPECT_FLOAT_EQ(label->color.a, 1);
    RealSeconds(0.7f);
    EXPECT_LT(label->color.a, 0.1f) << "the first hit's fade has run on and ended";
}

// The hit reaction shows for 0.5 s of real time, stretched only by the tween layer's factor.
TEST_F(BossFixture, TheHitReactionLastsHalfASecondOfRealTime) {
    Build();
    sb::Time().SetTimeScale(0.2f);
    sb::SetTweenSpeed(0.4f);
    Hit();
    EXPECT_TRUE(animator->GetBool("Hit"));
    RealSeconds(1.2f);
    EXPECT_TRUE(animator->GetBool("Hit"));
    RealSeconds(0.1f);
    EXPECT_FALSE(animator->GetBool("Hit"));
}

TEST_F(BossFixture, TheBossAnimatesAtRealSpeedAndItsNeckTurnsWithinItsClamp) {
    Build();
    sb::Time().SetTimeScale(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetFloat("TimeScale"), 5);

    const struct {
        const char* name;
        sb::Vec3 player;
        float yaw;
    } cases[] = {
        {"straight_ahead", {kBossAt.x, 0, 0}, 0},
        // The boss faces -z: a greater x is on its left.
        {"far_to_its_left", {kBossAt.x + 30, 0, 6}, 330},
        {"far_to_its_right", {kBossAt.x - 30, 0, 6}, 30},
    };
    for (const auto& c : cases) {
        player->GetTransform().SetPosition(c.player);
        Frames(1);
        float yaw = neck->LocalEulerAngles().y;
        if (yaw < 0) yaw += 360;
        EXPECT_NEAR(std::fmod(yaw, 360.0f), c.yaw, 0.05f) << c.name;
        EXPECT_NEAR(neck->LocalEulerAngles().z, 0, 1e-3f) << c.name;
    }
}

// With facePlayer the body turns to the player's side: toward a greater x in 0.2 s, back in 0.3 s,
// both of real time; one change of side starts one turn. Without it the body never turns.
class BossFacing : public BossFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BossFacing, TheBodyTurnsToThePlayersSideOnRealTimeOnlyWhenAskedTo) {
    const bool facePlayer = GetParam();
    Build([&](BossController& b) { b.facePlayer = facePlayer; });
    sb::Time().SetTimeScale(0.2f);
    sb::Transform& root = boss->GetTransform();
    const sb::Quat start = root.Rotation();
    player->GetTransform().SetPosition({kBossAt.x + 3, 0, 0});
    RealSeconds(0.1f);
    if (facePlayer) {
        EXPECT_EQ(boss->dir, -1);
        const float halfway = sb::Angle(start, root.Rotation());
        EXPECT_GT(halfway, 20);
        EXPECT_LT(halfway, 160);
    }
    RealSeconds(0.15f);
    EXPECT_NEAR(sb::Angle(start, root.Rotation()), facePlayer ? 180 : 0, 0.1f);

    player->GetTransform().SetPosition({kBossAt.x - 3, 0, 0});
    RealSeconds(0.2f);
    if (facePlayer) {
        EXPECT_EQ(boss->dir, 1);
        EXPECT_GT(sb::Angle(start, root.Rotation()), 1) << "the turn back takes 0.3 s";
    }
    RealSeconds(0.15f);
    EXPECT_NEAR(sb::Angle(start, root.Rotation()), 0, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Boss, BossFacing, ::testing::Bool(),
                         [](const auto& tested) { return std::string(tested.param ? "facing" : "not_facing"); });

// The death's push: the sword knocks the boss over along the player's right and up, a blade
// pushes along its own velocity and turns it.
class BossPush : public BossFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(BossPush, TheLethalHitPushesTheRagdollByWhatStruckIt) {
    const bool sword = GetParam();
    Build([](BossController& b) { b.eachHitvalue = 1; });
    sb::Body& hips = *pivot->Owner().GetComponent<sb::Body>();
    Hit(sword);
    ASSERT_TRUE(boss->isDead);
    const sb::Vec3 expected = sword ? sb::Vec3{130, 130, 0} : sb::Vec3{0, 10, 10};
    EXPECT_LT(sb::Distance(hips.velocity * hips.mass, expected), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Boss, BossPush, ::testing::Bool(),
                         [](const auto& tested) { return std::string(tested.param ? "sword" : "blade"); });

// Both sides hear a contact: a blade that is spent by its own enter notice at the boss's "Enemy"
// volume still hits the boss.
class BossSpendingBlade : public sb::ComponentOf<BossSpendingBlade> {
public:
    int spent = 0;
    void OnTriggerEnter(sb::Volume& other) override {
        if (!other.Owner().CompareTag(GameTags::kEnemy)) return;
        ++spent;
        if (auto* own = Owner().GetComponent<sb::Volume>()) own->SetEnabled(false);
    }
};

TEST_F(BossFixture, ABladeSpentAtTheBossStillHitsIt) {
    Build();
    sb::SceneObject& blade = scene->CreateObject("PlayerBlade");
    blade.SetTag(GameTags::kBullet);
    blade.GetTransform().SetPosition(kBossAt + sb::Vec3{0, 1, -3});
    auto& body = blade.AddComponent<sb::Body>();
    body.useGravity = false;
    body.velocity = {0, 0, 10};
    auto& volume = blade.AddComponent<sb::BoxVolume>();
    volume.isTrigger = true;
    volume.size = {0.3f, 0.05f, 0.3f};
    BossSpendingBlade& spending = blade.AddComponent<BossSpendingBlade>();
    RealSeconds(0.5f);
    EXPECT_EQ(spending.spent, 1);
    EXPECT_EQ(heard.bossHits.size(), 1u);
}

}  // namespace
