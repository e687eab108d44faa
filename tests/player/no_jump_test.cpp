// Run zones: the entry's star panel and follow point, one run against its timeline, the poses and
// their switch back to running, the slide, both hands and the aim sweep, the model's turn at the end,
// a zone spent after one run, a later zone taking over, the unfreeze and the death.
#include "platform/audio/sound_played.h"
#include "platform/core/log.h"
#include "platform/core/math_expect.h"
#include "run_fixture.h"

using namespace sb;

namespace {

constexpr int kRunning = static_cast<int>(MoveState::Running);

// Zones stand on z = 2 and are left at z = 5: a run of `length` ends that far beyond.
constexpr Vec3 kRunZoneAt{0, 0, 2};
constexpr Vec3 kOutsideRunZone{0, 0, 5};
Vec3 EndAfter(float length) { return kOutsideRunZone + Vec3{0, 0, length}; }

struct RunZoneTest : RunScene {};

}  // namespace

TEST_F(RunZoneTest, OneOrdinaryRunFollowsItsTimeline) {
    SoundCapture sounds;
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(14));
    zone.settings.followTargetOffset = {1, 0.5f};
    const Vec3 followRest = followPoint->LocalPosition();
    PassThrough(zone, kOutsideRunZone);
    const double realStart = world.Time().RealTime();

    ASSERT_TRUE(player->EndAction());
    EXPECT_FALSE(follower->Enabled());
    EXPECT_EQ(TimeScale(), 0.2f);
    EXPECT_EQ(sounds.Count("slowMo", "slowmo_clip"), 1);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Idle)) << "an ordinary run keeps the state it finds";
    EXPECT_TRUE(player->DoesNeckRotation());
    EXPECT_EQ(player->EndPointPos(), EndAfter(14));
    EXPECT_TRUE(SameAngle(hands[1]->GetTransform().LocalEulerAngles().z, 40));

    // At 0.2 a frame is 1/300 s of game time: the hands come on at 0.1 s.
    Frames(28);
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_EQ(heard.slowmoStarted, 0);
    Frames(4);
    EXPECT_TRUE(hands[0]->weaponOnline);
    EXPECT_FALSE(hands[1]->weaponOnline) << "one hand only";
    EXPECT_EQ(heard.slowmoStarted, 1);

    // 14 units at 7 a second: 2 s of game time, three quarters of the way (OutQuad) at half of it.
    Frames(300 - 32);
    EXPECT_NEAR(root->Position().z, EndAfter(14 * 0.75f).z, 0.1f);
    Frames(298);
    EXPECT_EQ(TimeScale(), 0.2f);
    EXPECT_TRUE(player->EndAction());
    EXPECT_TRUE(hands[0]->weaponOnline);
    int more = 0;
    for (; more < 10 && player->EndAction(); ++more) Frames(1);
    EXPECT_LE(more, 3);
    EXPECT_NEAR(world.Time().RealTime() - realStart, 10, 0.05) << "10 s of real time at 0.2";
    EXPECT_EQ(root->Position(), EndAfter(14));
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(MoveStateNow(), kRunning);
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_FALSE(player->DoesNeckRotation());
    EXPECT_TRUE(follower->Enabled());
    EXPECT_NEAR(follower->Progress(), path->NearestDistance(EndAfter(14)), 0.2f);

    // The follow point goes back over 0.8 s of real time: three quarters of the way (OutQuad) at
    // half of it.
    EXPECT_TRUE(VecNear(followPoint->LocalPosition(), followRest + Vec3{1, 0.5f, 0}, 1e-4f));
    Frames(24);
    EXPECT_NEAR(followPoint->LocalPosition().x, 0.25f, 0.02f);
    Frames(25);
    EXPECT_TRUE(VecNear(followPoint->LocalPosition(), followRest));
}

namespace {

struct PoseCase {
    RunType type;
    int pose;  // "MoveState" from the start until runDelay
    bool slowsAtOnce;
};

struct RunPoseTest : RunScene, ::testing::WithParamInterface<PoseCase> {};

}  // namespace

TEST_P(RunPoseTest, ThePoseHoldsUntilRunDelayThenTheRunningStateReturns) {
    const PoseCase c = GetParam();
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(28));  // 4 s of game time, past runDelay
    zone.settings.runType = c.type;
    zone.settings.lookMultiplier = 0.5f;
    PassThrough(zone, kOutsideRunZone);

    EXPECT_EQ(MoveStateNow(), c.pose);
    EXPECT_EQ(anim->GetFloat(kLookMul), 0.5f);
    EXPECT_EQ(TimeScale(), c.slowsAtOnce ? 0.2f : 1.0f);
    UntilRunTime(1.98);
    EXPECT_EQ(MoveStateNow(), c.pose);
    EXPECT_TRUE(hands[0]->weaponOnline);
    UntilRunTime(2.02);
    EXPECT_EQ(MoveStateNow(), kRunning);
    EXPECT_FALSE(hands[0]->weaponOnline) << "weaponDisableDelay, not the end";
    EXPECT_TRUE(player->EndAction()) << "still on the way";
}

// An ordinary run leaves the state as it found it: idle, before the first tap.
INSTANTIATE_TEST_SUITE_P(Poses, RunPoseTest,
                         ::testing::Values(PoseCase{RunType::Run, static_cast<int>(MoveState::Idle), true},
                                           PoseCase{RunType::Slide, static_cast<int>(MoveState::Sliding), false},
                                           PoseCase{RunType::LookUp, static_cast<int>(MoveState::RunLookUp), true},
                                           PoseCase{RunType::LookDown, static_cast<int>(MoveState::RunLookDown),
                                                    true}));

TEST_F(RunZoneTest, ASlideLowersTheHandsSlowsDownAMomentLaterAndRejoinsThePathNearestItsEnd) {
    SoundCapture sounds;
    const Vec3 end = path->PointAt(18) + Vec3{3, 0, -2};
    NoJump& zone = MakeZone(path->PointAt(6), end);
    zone.settings.runType = RunType::Slide;
    // The hands keep their angles, so that their up axes are those the slide used.
    zone.settings.aimRotationStart = zone.settings.aimRotationEnd = 90;
    zone.settings.secondWeaponAngle = -30;
    Vec3 rest[2];
    for (int i = 0; i < 2; ++i) rest[i] = hands[i]->GetTransform().LocalPosition();

    Tap();  // the path carries the player through the zone
    for (int i = 0; i < 200 && !player->EndAction(); ++i) Frames(1);
    ASSERT_TRUE(player->EndAction());
    runStart = world.Time().GameTime();
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Sliding));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Transform& hand = hands[i]->GetTransform();
        EXPECT_TRUE(VecNear(hand.LocalPosition(), rest[i] - hand.Up() * 0.5f, 1e-4f));
    }

    UntilRunTime(0.13);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(sounds.Count("slowMo", "slowmo_clip"), 0);
    UntilRunTime(0.17);
    EXPECT_EQ(TimeScale(), 0.2f);
    EXPECT_EQ(sounds.Count("slowMo", "slowmo_clip"), 1);

    for (int i = 0; i < 3000 && player->EndAction(); ++i) Frames(1);
    ASSERT_FALSE(player->EndAction());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(hands[i]->GetTransform().LocalPosition(), rest[i]);
    EXPECT_EQ(MoveStateNow(), kRunning);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(follower->Enabled());
    EXPECT_NEAR(follower->Progress(), path->NearestDistance(end), 0.2f);
    Frames(2);
    EXPECT_TRUE(VecNear(root->Position(), path->PointAt(follower->Progress()), 1e-3f)) << "riding the path again";
}

TEST_F(RunZoneTest, ADualRunArmsBothHandsAndSweepsTheAimOnGameTimeWithItsEase) {
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(14));
    zone.settings.enableDualWeapon = true;
    zone.settings.aimRotationStart = 10;
    zone.settings.aimRotationEnd = 50;
    zone.settings.aimRotationDuration = 1;
    PassThrough(zone, kOutsideRunZone);
    const Transform& aim = hands[0]->GetTransform();
    EXPECT_TRUE(SameAngle(aim.LocalEulerAngles().z, 10));

    UntilRunTime(0.5);
    EXPECT_NEAR(aim.LocalEulerAngles().z, 30, 1) << "half way at half the time: the zone's Linear";
    EXPECT_TRUE(hands[0]->weaponOnline);
    EXPECT_TRUE(hands[1]->weaponOnline);
    UntilRunTime(1.05);
    EXPECT_TRUE(SameAngle(aim.LocalEulerAngles().z, 50));
}

TEST_F(RunZoneTest, TheEndStopsTheModelsTurnsAndTurnsItByEndRotationOnRealTime) {
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(1.4f));  // 0.2 s of game time
    zone.settings.endRotation = {0, 0, 90};
    PassThrough(zone, kOutsideRunZone);
    RotateBy(*model, {0, 360, 0}, 100, RotateAbout::ParentAxes);  // a slow turn the end must stop
    for (int i = 0; i < 200 && player->EndAction(); ++i) Frames(1);
    ASSERT_FALSE(player->EndAction());
    const Quat atEnd = model->LocalRotation();

    world.Time().SetTimeScale(0.5f);  // the turn keeps to real time, whatever the world's speed
    Frames(19);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Euler(0, 0, 90) * atEnd));
    EXPECT_FALSE(IsTweening(*model));
}

TEST_F(RunZoneTest, AZoneRunsOncePerSceneLoad) {
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(1.4f));
    zone.settings.runType = RunType::LookUp;
    PassThrough(zone, kOutsideRunZone);
    UntilRunTime(0.3);
    ASSERT_FALSE(player->EndAction());
    ASSERT_EQ(MoveStateNow(), kRunning);

    follower->SetEnabled(false);
    PassThrough(zone, kOutsideRunZone);
    EXPECT_FALSE(player->EndAction());
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(MoveStateNow(), kRunning);
    EXPECT_FALSE(player->DoesNeckRotation());
    EXPECT_FALSE(IsTweening(*root));
}

TEST_F(RunZoneTest, ALaterZoneKillsTheEarlierZonesSwitchBackToRunning) {
    NoJump& first = MakeZone(kRunZoneAt, EndAfter(1.4f));
    first.settings.runType = RunType::LookUp;
    NoJump& second = MakeZone({6, 0, 2}, {6, 0, 40});
    second.settings.runType = RunType::LookDown;
    second.settings.runDelay = 3;
    PassThrough(first, kOutsideRunZone);
    const double firstStart = runStart;
    UntilRunTime(0.3);
    ASSERT_FALSE(player->EndAction());

    follower->SetEnabled(false);
    PassThrough(second, {6, 0, 5});
    ASSERT_LT(runStart - firstStart, 2) << "the first zone's runDelay is still to come";
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::RunLookDown));
    while (world.Time().GameTime() - firstStart < 2.1) Frames(1);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::RunLookDown));
    UntilRunTime(3.02);
    EXPECT_EQ(MoveStateNow(), kRunning) << "the second zone's own switch";
    EXPECT_TRUE(player->EndAction()) << "still on the way";
}

namespace {

struct EntryCase {
    bool enableStarUI;
    bool playerTagged;
    int refills;
    bool shifts;
};

struct RunEntryTest : RunScene, ::testing::WithParamInterface<EntryCase> {};

}  // namespace

TEST_P(RunEntryTest, EntryRefillsTheStarsAndShiftsTheFollowPointOverSixTenthsOfASecondOfRealTime) {
    const EntryCase c = GetParam();
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(14));
    zone.settings.enableStarUI = c.enableStarUI;
    zone.settings.followTargetOffset = {1, 0.5f};
    if (!c.playerTagged) root->Owner().SetTag("Untagged");
    WeaponController::StarLeft = 2;  // stars left do not stop the refill
    followPoint->SetLocalPosition({0, 1.5f, 0.7f});
    world.Time().SetTimeScale(0.5f);  // the shift is real time

    root->SetPosition(kRunZoneAt);
    for (int i = 0; i < 8 && !IsTweening(*followPoint); ++i) Frames(1);
    EXPECT_EQ(heard.starPanelShown, c.refills);
    EXPECT_FALSE(player->EndAction()) << "entering starts nothing";
    if (!c.shifts) {
        EXPECT_FALSE(IsTweening(*followPoint));
        return;
    }
    // Three quarters of the way (OutQuad) after 0.3 s of real time, half the shift's duration.
    Frames(18);
    EXPECT_NEAR(followPoint->LocalPosition().x, 0.75f, 0.02f);
    Frames(19);
    EXPECT_TRUE(VecNear(followPoint->LocalPosition(), {1, 2, 0}));
}

INSTANTIATE_TEST_SUITE_P(Entries, RunEntryTest,
                         ::testing::Values(EntryCase{true, true, 1, true}, EntryCase{false, true, 0, true},
                                           EntryCase{true, false, 0, false}));

namespace {

struct RunUnfreezeTest : RunScene, ::testing::WithParamInterface<bool> {};

}  // namespace

TEST_P(RunUnfreezeTest, AnUnfreezeSwitchesTheHandsOffAndSpeedsUpATenthOfASecondLater) {
    const bool listening = GetParam();
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(14));
    PassThrough(zone, kOutsideRunZone);
    UntilRunTime(0.15);
    ASSERT_TRUE(hands[0]->weaponOnline);
    if (!listening) zone.SetEnabled(false);

    EventController::OnSendUnfreezeEventCalled(false);
    EXPECT_FALSE(hands[0]->weaponOnline);
    Frames(28);  // 1/300 s of game time each
    EXPECT_EQ(TimeScale(), 0.2f);
    Frames(4);
    EXPECT_EQ(TimeScale(), listening ? 0.8f : 0.2f);
}

INSTANTIATE_TEST_SUITE_P(EnabledOrNot, RunUnfreezeTest, ::testing::Bool());

TEST_F(RunZoneTest, ADeathDuringTheRunStopsTheMoveButNotTheZonesOwnWaits) {
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(14));
    zone.settings.runType = RunType::LookUp;
    PassThrough(zone, kOutsideRunZone);
    UntilRunTime(0.2);
    MakeBlade(root->Position() + Vec3{0, 1, 0}, {0, 0, 0});
    for (int i = 0; i < 30 && !player->IsDead(); ++i) Frames(1);
    ASSERT_TRUE(player->IsDead());
    const Vec3 stopped = root->Position();
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Idle)) << "the failed level's";

    UntilRunTime(2.5);  // past runDelay and past where the move would have ended
    EXPECT_EQ(root->Position(), stopped);
    EXPECT_EQ(MoveStateNow(), kRunning) << "the switch back to running is the zone's own wait";
    EXPECT_EQ(TimeScale(), 0.2f) << "no end routine";
    EXPECT_FALSE(follower->Enabled());
    EXPECT_TRUE(player->EndAction());
}

TEST_F(RunZoneTest, AZoneWithoutAnEndSaysSoAndLeavesThePlayerOnThePath) {
    LogCapture log;
    NoJump& zone = MakeZone(kRunZoneAt, EndAfter(14));
    zone.end = nullptr;
    PassThrough(zone, kOutsideRunZone);
    EXPECT_TRUE(log.Contains("NoJump on 'RunZone': no end"));
    EXPECT_FALSE(player->EndAction());
    EXPECT_EQ(TimeScale(), 1);
}
