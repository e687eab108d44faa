#include <cmath>

#include "opponents/balloon_enemy.h"
#include "opponents_fixture.h"
#include "platform/core/log.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tweens.h"

namespace {

struct EnemyScene : OpponentScene {
    // An enemy whose triggers stay set, started.
    EnemyController& StillEnemy(sb::Vec3 at, EnemySetup setup = {}) {
        EnemyController& enemy = Enemy(at, setup);
        enemy.animator->SetController(StillMachine());
        Frames(1);
        return enemy;
    }
    static bool Fired(const EnemyController& enemy, const char* trigger) { return enemy.animator->GetBool(trigger); }

    // A volume tagged "Line" with a kinematic body of its own, as the player's aim line has.
    sb::SceneObject& AimLine(sb::Vec3 at) {
        sb::SceneObject& line = scene->CreateObject("TestAimLine");
        line.SetTag(GameTags::kLine);
        line.GetTransform().SetPosition(at);
        auto& body = line.AddComponent<sb::Body>();
        body.isKinematic = true;
        body.useGravity = false;
        auto& box = line.AddComponent<sb::BoxVolume>();
        box.isTrigger = true;
        box.size = {0.2f, 0.2f, 0.2f};
        return line;
    }
};

// Slow motion reaches enemies within 20 units of the player, counting 20 itself.
TEST_F(EnemyScene, ReactsToSlowMotionWithinTwentyUnitsOnly) {
    struct Case {
        float distance;
        bool reacts;
    };
    for (const Case& c : {Case{20, true}, Case{20.01f, false}, Case{5, true}}) {
        EnemyController& enemy = StillEnemy({0, 0, c.distance}, {.delayBasedThrow = true});
        EventController::OnSlowmoStartedCalled();
        GameSeconds(0.6f);
        EXPECT_EQ(Fired(enemy, "PreThrow"), c.reacts) << c.distance;
        EXPECT_EQ(Fired(enemy, "Throw"), c.reacts) << c.distance;
    }
}

// With the defaults the wind-up comes 0.15 s and a timed throw 0.5 s of game time after slow motion
// starts, stretched by the time scale; an enemy that throws on the aim line winds up all the same.
TEST_F(EnemyScene, WindsUpAtAThirdOfTheFireDelayAndTimedThrowsAtIt) {
    struct Case {
        bool delayBased;
        float timeScale;
    };
    for (const Case& c : {Case{true, 1}, Case{true, 0.2f}, Case{false, 1}}) {
        EnemyController& enemy = StillEnemy({0, 0, 8}, {.delayBasedThrow = c.delayBased});
        world.Time().SetTimeScale(c.timeScale);
        const double start = world.Time().GameTime();
        EventController::OnSlowmoStartedCalled();
        double windUp = -1, thrown = -1;
        for (int i = 0; i < 400 && thrown < 0; ++i) {
            Frames(1);
            const double t = world.Time().GameTime() - start;
            if (windUp < 0 && Fired(enemy, "PreThrow")) windUp = t;
            if (thrown < 0 && Fired(enemy, "Throw")) thrown = t;
        }
        EXPECT_NEAR(windUp, 0.15, kOpponentFrame * c.timeScale + 1e-4) << c.timeScale;
        if (c.delayBased)
            EXPECT_NEAR(thrown, 0.5, kOpponentFrame * c.timeScale + 1e-4) << c.timeScale;
        else
            EXPECT_LT(thrown, 0) << "an aim-line enemy has no timed throw";
        world.Time().SetTimeScale(1);
    }
}

// The aim line passing over an enemy: its entry starts a wind-up 0.8 s of game time later, its exit
// throws, unless the enemy throws on its timer. A line that hides inside the enemy never leaves it.
TEST_F(EnemyScene, TheAimLineLeavingAfterAnEntryThrows) {
    struct Case {
        const char* name;
        bool delayBased;
        bool hideInside;
        bool throws;
    };
    for (const Case& c : {Case{"passes over", false, false, true}, Case{"timed enemy", true, false, false},
                          Case{"hides inside", false, true, false}}) {
        EnemyController& enemy = StillEnemy({0, 0, 8}, {.delayBasedThrow = c.delayBased});
        sb::SceneObject& line = AimLine({0, 1, 8});
        Frames(2);
        EXPECT_TRUE(enemy.lineFound) << c.name;
        EXPECT_FALSE(Fired(enemy, "Throw")) << c.name;
        if (c.hideInside)
            line.SetActive(false);
        else
            line.GetTransform().SetPosition({0, 1, 30});
        Frames(2);
        EXPECT_EQ(Fired(enemy, "Throw"), c.throws) << c.name;
        EXPECT_FALSE(Fired(enemy, "PreThrow")) << c.name;
        GameSeconds(0.8f);
        EXPECT_TRUE(Fired(enemy, "PreThrow")) << c.name;
        world.Destroy(line);
    }
}

// Every exit after an entry asks for a throw; the weapon throws once.
TEST_F(EnemyScene, SecondAimLineExitAsksAgainButTheEnemyThrowsOnce) {
    EnemyController& enemy = Enemy({0, 0, 6});
    Frames(1);
    sb::SceneObject& line = AimLine({0, 1, 30});
    for (int pass = 0; pass < 2; ++pass) {
        line.GetTransform().SetPosition({0, 1, 6});
        Frames(2);
        line.GetTransform().SetPosition({0, 1, 30});
        GameSeconds(1);
    }
    EXPECT_TRUE(enemy.enemyWeapon->hasThrow);
    EXPECT_EQ(SoundsOf("throwBlade"), 1);
}

// A thrown blade kills the enemy: 5 reported once with the light haptic and the hit sound, blood at
// the body, and the head-shot label only when the throw's ray marked the head. The blade is spent in
// its own notice of the same contact, and the enemy still hears it.
TEST_F(EnemyScene, ABladeKillReportsFiveOnceWithHapticSoundBloodAndTheHeadshotWhenMarked) {
    for (bool headMarked : {false, true}) {
        sb::ClearHapticRecord();
        EnemyController& enemy = Enemy({0, 0, 6});
        Frames(1);
        hub.kills.clear();
        const int hits = SoundsOf("hit"), headShots = SoundsOf("headShot"), blood = Spawned("EnemyBlood");
        if (headMarked) enemy.headShotTrigger->headShotFound = true;

        sb::SceneObject& blade = PlayerBlade({0, 1.2f, 3}, {0, 0, 1});
        Frames(30);
        ASSERT_TRUE(enemy.isDead) << headMarked;
        EXPECT_EQ(hub.kills, std::vector<int>{5});
        EXPECT_EQ(Haptics(sb::HapticImpact::Light), 1);
        EXPECT_EQ(SoundsOf("hit"), hits + 1);
        EXPECT_EQ(Spawned("EnemyBlood"), blood + 1);
        EXPECT_FALSE(blade.GetTransform().Child(0).Owner().ActiveSelf()) << "spent at the enemy";
        EXPECT_FALSE(enemy.Owner().GetComponent<sb::CapsuleVolume>()->Enabled());
        EXPECT_FALSE(enemy.animator->Enabled());
        sb::Label& label = *enemy.headshotText;
        EXPECT_EQ(label.Owner().ActiveSelf(), headMarked);
        EXPECT_EQ(label.GetTransform().Parent() == nullptr, headMarked);
        EXPECT_EQ(SoundsOf("headShot"), headShots + (headMarked ? 1 : 0));

        PlayerBlade({0, 1.2f, 4}, {0, 0, 1});
        Frames(30);
        EXPECT_EQ(hub.kills, std::vector<int>{5}) << "a dead enemy counts once";
        world.Destroy(enemy.Owner());
        Frames(1);
    }
}

// The head-shot label leaves the enemy, rises 4 units over 3 s of real time and fades out in the
// last of them, slow motion or not.
TEST_F(EnemyScene, TheHeadshotLabelRisesAndFadesInRealTime) {
    world.Time().SetTimeScale(0.2f);
    EnemyController& enemy = Enemy({0, 0, 6});
    Frames(1);
    enemy.headShotTrigger->headShotFound = true;
    PlayerBlade({0, 1.2f, 5.2f}, {0, 0, 1});
    while (!enemy.isDead) Frames(1);
    sb::Label& label = *enemy.headshotText;
    const sb::Vec3 head = enemy.headShotTrigger->GetTransform().Position();
    EXPECT_NEAR(sb::Distance(label.GetTransform().Position(), head + sb::Vec3{0, 0.8f, -2}), 0, 1e-4f);
    for (int i = 0; i < 30; ++i) Frames(1);  // half a second
    EXPECT_FLOAT_EQ(label.color.a, 1) << "the fade waits a second";
    for (int i = 0; i < 160; ++i) Frames(1);
    EXPECT_NEAR(label.GetTransform().Position().y, head.y + 0.8f + 4, 1e-3f);
    EXPECT_NEAR(label.color.a, 0, 1e-4f);
}

// An enemy's destruction kills every tween and delayed call of the game, without completing them.
TEST_F(EnemyScene, DestroyingAnEnemyKillsEveryTweenOfTheGame) {
    EnemyController& enemy = Enemy({0, 0, 6});
    Frames(1);
    bool called = false;
    sb::DelayedCall(1, [&] { called = true; });
    world.Destroy(enemy.Owner());
    Frames(90);
    EXPECT_FALSE(called);
}

// 0.1 s of real time after a blade kill the ragdoll wakes and is pushed; an enemy marked for it then
// ends the slow motion.
TEST_F(EnemyScene, TheRagdollWakesAfterATenthOfARealSecondAndThenTheUnfreeze) {
    world.Time().SetTimeScale(0.2f);
    EnemyController& enemy = Enemy({0, 0, 6}, {.sendUnFreezeEvent = true});
    Frames(1);
    PlayerBlade({0, 1.2f, 5.2f}, {0, 0, 1});
    while (!enemy.isDead) Frames(1);
    sb::Body* pivot = enemy.ragdollPivot->Owner().GetComponent<sb::Body>();
    const double diedAt = world.Time().RealTime();
    while (pivot->isKinematic) Frames(1);
    EXPECT_NEAR(world.Time().RealTime() - diedAt, 0.1, kOpponentFrame + 1e-4);
    EXPECT_EQ(hub.unfreezes, std::vector<bool>{true});
    for (const sb::Ref<sb::Volume>& volume : enemy.colliders) EXPECT_TRUE(volume->Enabled());
}

// The sword kills too: the world slows to 0.3 at once and goes on at 0.9 0.2 s of game time later,
// and a marked head makes no head shot of it.
TEST_F(EnemyScene, ASwordKillSlowsTheWorldThenLetsItGoOn) {
    EnemyController& enemy = Enemy({0, 0, 6});
    Frames(1);
    enemy.headShotTrigger->headShotFound = true;
    Sword({0, 1, 6});
    for (int i = 0; i < 5 && !enemy.isDead; ++i) Frames(1);
    ASSERT_TRUE(enemy.isDead);
    EXPECT_FLOAT_EQ(world.Time().TimeScale(), 0.3f);
    EXPECT_FALSE(enemy.headshotText->Owner().ActiveSelf());
    EXPECT_EQ(SoundsOf("headShot"), 0);
    const double killedAt = world.Time().GameTime();
    while (world.Time().TimeScale() != 0.9f) Frames(1);
    EXPECT_NEAR(world.Time().GameTime() - killedAt, 0.2, kOpponentFrame * 0.3 + 1e-4);
    EXPECT_EQ(hub.kills, std::vector<int>{5});
}

// A blast kills without the haptic, reports 5, and pushes the ragdoll away from the blast and up;
// at the blast's own centre only the upward push is left.
TEST_F(EnemyScene, AnExplosionKillsAndPushesAwayAndUp) {
    struct Case {
        sb::Vec3 center;
        bool sideways;
    };
    for (const Case& c : {Case{{0, 0, 6}, false}, Case{{-3, 0, 6}, true}}) {
        sb::ClearHapticRecord();
        hub.kills.clear();
        EnemyController& enemy = Enemy({0, 0, 6});
        Frames(1);
        enemy.DieFromExplosion(c.center);
        EXPECT_TRUE(enemy.isDead);
        EXPECT_EQ(hub.kills, std::vector<int>{5});
        EXPECT_TRUE(sb::HapticRecord().empty());
        const sb::Body& pivot = *enemy.ragdollPivot->Owner().GetComponent<sb::Body>();
        EXPECT_FALSE(pivot.isKinematic);
        EXPECT_GT(pivot.velocity.y, 0);
        if (c.sideways)
            EXPECT_GT(pivot.velocity.x, 0) << "away from the blast";
        else
            EXPECT_FLOAT_EQ(pivot.velocity.x, 0);
        world.Destroy(enemy.Owner());
        Frames(1);
    }
}

// A blade kill turns the body volume off: a blast's sweep over "Enemy" no longer finds the enemy, so
// its kill is not reported a second time.
TEST_F(EnemyScene, AfterABladeKillTheBlastFindsNoEnemyToKillAgain) {
    EnemyController& enemy = Enemy({0, 0, 6});
    Frames(1);
    const sb::LayerMask blast = sb::LayerMask::Layer(GameLayers::kEnemy) | sb::LayerMask::Layer(GameLayers::kObject);
    auto found = [&] {
        for (const sb::PhysicsHit& hit : sb::Physics().SphereCastAll({0, 2, 6}, 10, {0, 1, 0}, 0.01f, blast))
            if (hit.volume->Owner().GetComponent<EnemyController>()) return true;
        return false;
    };
    EXPECT_TRUE(found());
    PlayerBlade({0, 1.2f, 4}, {0, 0, 1});
    Frames(30);
    ASSERT_TRUE(enemy.isDead);
    EXPECT_FALSE(found());
    EXPECT_EQ(hub.kills, std::vector<int>{5});
}

// The head turns toward the player within 40 degrees either way.
TEST_F(EnemyScene, TheNeckFollowsThePlayerWithinItsClamp) {
    EnemyController& enemy = Enemy({0, 0, 6}, {}, 180);
    Frames(2);
    EXPECT_NEAR(enemy.neckPoint->LocalEulerAngles().y, 0, 0.5f) << "facing the player";
    player->GetTransform().SetPosition({-30, 0, 6});
    Frames(2);
    const float yaw = enemy.neckPoint->LocalEulerAngles().y;
    EXPECT_TRUE(std::fabs(yaw - 40) < 0.5f || std::fabs(yaw - 320) < 0.5f) << yaw;
    EXPECT_NEAR(enemy.neckPoint->LocalEulerAngles().z, 0, 1e-3f);
}

// "TimeScale" starts between 1 and 1.1; in slow motion it keeps the enemy near real-time speed.
TEST_F(EnemyScene, ItsPlaybackSpeedKeepsNearRealTimeInSlowMotion) {
    EnemyController& enemy = StillEnemy({0, 0, 6});
    const float start = enemy.animator->GetFloat("TimeScale");
    EXPECT_GE(start, 1.0f);
    EXPECT_LE(start, 1.1f);
    Frames(5);
    EXPECT_EQ(enemy.animator->GetFloat("TimeScale"), start) << "kept at a time scale of 1";
    world.Time().SetTimeScale(0.2f);
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        const float speed = enemy.animator->GetFloat("TimeScale") * 0.2f;
        EXPECT_GE(speed, 0.95f - 1e-5f);
        EXPECT_LE(speed, 1.05f + 1e-5f);
    }
}

// A balloon enemy killed in its first second is let go at the first check, 1 s after the rig starts.
TEST_F(EnemyScene, ABalloonKilledInItsFirstSecondIsReleasedAtTheFirstCheck) {
    EnemyController& enemy = Enemy({0, 0, 8}, {.pose = EnemyPose::Balloon});
    BalloonEnemy& rig = *enemy.GetTransform().Parent()->Owner().GetComponent<BalloonEnemy>();
    Frames(1);
    const double start = world.Time().GameTime();
    GameSeconds(0.2f);
    enemy.DieFromExplosion({0, 0, 0});
    while (rig.balloon->isKinematic && world.Time().GameTime() - start < 2) Frames(1);
    EXPECT_NEAR(world.Time().GameTime() - start, 1, kOpponentFrame + 1e-4);
    EXPECT_FLOAT_EQ(rig.balloon->velocity.y, 5);
    EXPECT_FALSE(rig.IsCallPending("CustomUpdate"));
}

}  // namespace
