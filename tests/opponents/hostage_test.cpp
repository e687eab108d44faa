#include "opponents_fixture.h"
#include "platform/core/log.h"

namespace {

struct HostageScene : OpponentScene {
    HostageController& ReadyHostage(sb::Vec3 at) {
        HostageController& hostage = Hostage(at);
        Frames(1);
        return hostage;
    }
    // Frames until the hub has heard `count` level failures (at most `limit` seconds of real time);
    // the real time that took.
    double RealUntilFailed(int count, double limit = 5) {
        const double start = world.Time().RealTime();
        while (hub.levelFailed < count && world.Time().RealTime() - start < limit) Frames(1);
        return world.Time().RealTime() - start;
    }
};

// A blade hit fails the level 0.5 s of real time later: slow motion does not stretch the wait, the
// tween layer's 0.4 does.
TEST_F(HostageScene, ABladeHitFailsTheLevelHalfARealSecondLater) {
    struct Case {
        float timeScale;
        float tweenSpeed;
        double seconds;
    };
    for (const Case& c : {Case{1, 1, 0.5}, Case{0.2f, 1, 0.5}, Case{1, 0.4f, 1.25}}) {
        hub.levelFailed = 0;
        sb::ClearHapticRecord();
        HostageController& hostage = ReadyHostage({0, 0, 6});
        world.Time().SetTimeScale(c.timeScale);
        sb::SetTweenSpeed(c.tweenSpeed);
        PlayerBlade({0, 1.2f, 5.3f}, {0, 0, 1});
        while (!hostage.isDead) Frames(1);
        EXPECT_EQ(Haptics(sb::HapticImpact::Heavy), 1);
        EXPECT_FALSE(hostage.help->Owner().ActiveSelf());
        EXPECT_TRUE(hostage.Owner().GetComponent<sb::CapsuleVolume>()->Enabled()) << "a blast still reaches it";
        EXPECT_NEAR(RealUntilFailed(1), c.seconds, kOpponentFrame + 1e-4) << c.timeScale << " " << c.tweenSpeed;
        EXPECT_EQ(hub.levelFailed, 1);
        world.Time().SetTimeScale(1);
        sb::SetTweenSpeed(1);
        world.Destroy(hostage.Owner());
        Frames(1);
    }
    EXPECT_TRUE(hub.kills.empty()) << "a hostage earns nothing";
}

// A blast kills silently and fails the level all the same.
TEST_F(HostageScene, AnExplosionKillsSilently) {
    HostageController& hostage = ReadyHostage({0, 0, 6});
    hostage.DieFromExplosion({2, 0, 6});
    EXPECT_TRUE(hostage.isDead);
    EXPECT_EQ(SoundsOf("hit"), 0);
    EXPECT_TRUE(sb::HapticRecord().empty());
    EXPECT_FALSE(hostage.Owner().GetComponent<sb::CapsuleVolume>()->Enabled());
    EXPECT_LT(hostage.ragdollPivot[hostage.index]->Owner().GetComponent<sb::Body>()->velocity.x, 0);
    EXPECT_NEAR(RealUntilFailed(1), 0.5, kOpponentFrame + 1e-4);
}

// Killed by a blade and then caught in a blast: a second push and a second report, and the hub hears
// both (what the player sees of the outcome is the screens' to decide once).
TEST_F(HostageScene, ABladeThenABlastReportsTheFailureTwice) {
    HostageController& hostage = ReadyHostage({0, 0, 6});
    PlayerBlade({0, 1.2f, 5.3f}, {0, 0, 1});
    while (!hostage.isDead) Frames(1);
    PlayerBlade({0, 1.2f, 5.3f}, {0, 0, 1});
    Frames(5);
    EXPECT_EQ(SoundsOf("hit"), 1) << "one hit sound; a second blade does nothing";
    EXPECT_EQ(Haptics(sb::HapticImpact::Heavy), 1);
    sb::Body& pivot = *hostage.ragdollPivot[hostage.index]->Owner().GetComponent<sb::Body>();
    const float upBefore = pivot.velocity.y;
    hostage.DieFromExplosion({0, 0, 6});
    EXPECT_GT(pivot.velocity.y, upBefore);
    RealUntilFailed(2);
    EXPECT_EQ(hub.levelFailed, 2);
    EXPECT_TRUE(EventController::GameOver);
}

// A "Bullet" contact with no velocity of its own, the sword's kinematic body or a volume with no
// body at all, pushes the ragdoll with a zero velocity: only the upward parts remain.
TEST_F(HostageScene, AContactWithoutVelocityPushesOnlyUpward) {
    for (bool sword : {true, false}) {
        HostageController& hostage = ReadyHostage({0, 0, 6});
        if (sword) {
            Sword({0, 1, 6});
        } else {
            sb::SceneObject& bare = scene->CreateObject("BareBlade");
            bare.SetTag(GameTags::kBullet);
            bare.GetTransform().SetPosition({0, 1, 6});
            auto& volume = bare.AddComponent<sb::SphereVolume>();
            volume.isTrigger = true;
            volume.radius = 0.1f;
        }
        for (int i = 0; i < 5 && !hostage.isDead; ++i) Frames(1);
        ASSERT_TRUE(hostage.isDead) << sword;
        const sb::Body& pivot = *hostage.ragdollPivot[hostage.index]->Owner().GetComponent<sb::Body>();
        EXPECT_GT(pivot.velocity.y, 0) << sword;
        EXPECT_NEAR(pivot.velocity.x, 0, 1e-4f) << sword;
        EXPECT_NEAR(pivot.velocity.z, 0, 1e-4f) << sword;
        player->dashSword->SetActive(false);
        world.Destroy(hostage.Owner());
        Frames(1);
    }
}

// One variant shows, picked at random; only its ragdoll is gathered; the help sign pulses in real time.
TEST_F(HostageScene, ShowsOneVariantAndPulsesItsHelpSign) {
    HostageController& hostage = ReadyHostage({0, 0, 6});
    ASSERT_EQ(hostage.animator.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hostage.animator[i]->Owner().ActiveSelf(), i == hostage.index) << i;
    for (const sb::Ref<sb::Body>& body : hostage.bodies) EXPECT_TRUE(body->isKinematic);
    for (const sb::Ref<sb::Volume>& volume : hostage.colliders) EXPECT_FALSE(volume->Enabled());
    world.Time().SetTimeScale(0.2f);
    const float before = hostage.help->LocalScale().x;
    Frames(6);
    EXPECT_LT(hostage.help->LocalScale().x, before);
}

// A hostage without variants is refused as the scene is built, naming it.
TEST_F(HostageScene, AHostageWithoutVariantsIsRefusedWhenBuilt) {
    sb::LogCapture log;
    sb::SceneObject& holder = scene->CreateObject("Holder");
    holder.SetActive(false);
    sb::SceneObject& root = scene->CreateObject("Bare hostage", &holder.GetTransform());
    HostageController& hostage = root.AddComponent<HostageController>();
    holder.SetActive(true);
    Frames(2);
    EXPECT_TRUE(log.Contains("HostageController on 'Bare hostage': needs at least one variant"));
    EXPECT_FALSE(hostage.Enabled());
}

}  // namespace
