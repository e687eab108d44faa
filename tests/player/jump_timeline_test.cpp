// One jump zone's jump from contact to landing: its moments, the clock each wait runs on, and what
// survives the tweens of the model and the root being killed.
#include "jump_fixture.h"
#include "platform/audio/sound_played.h"
#include "platform/core/math_expect.h"
#include "platform/tween/ease.h"

using namespace sb;

namespace {

// Builds on JumpScene, whose SetUp readies the player and runs one frame. The tests move by game
// time since TakeOff(), and the pairs of times around an event, such as 0.09 and 0.11, show that
// it happens neither early nor late.
struct JumpTimelineTest : JumpScene {
    const Vec3 restRotation{0, kModelYaw, 0};
};

}  // namespace

TEST_F(JumpTimelineTest, OneJumpWithEveryFieldAtItsDefault) {
    SoundCapture sounds;
    const Vec3 landing = path->PointAt(20);
    // The landing is a point of the path itself, 20 along it, so the follower's progress can be
    // checked against 20 afterwards. The default ground under it is what lets the player count as
    // landed.
    DoJump& zone = MakeZone(path->PointAt(5), landing);
    Tap();  // the run carries the player through the zone
    for (int i = 0; i < 300 && !Armed(); ++i) Frames(1);
    ASSERT_TRUE(Armed()) << "leaving the zone arms it";
    EXPECT_EQ(heard.starPanelShown, 1);
    EXPECT_FALSE(follower->Enabled());
    EXPECT_TRUE(player->DoesNeckRotation());
    EXPECT_TRUE(SameAngle(hands[1]->GetTransform().LocalEulerAngles().z, zone.settings.secondWeaponAngle));

    // Due 0.05 s after this call, so it would already have changed the state by the check at 0.09
    // s if the take-off had left it pending.
    player->StartRunZone({.runDelay = 0.05f}, *player);  // a run zone's switch back to running, still to come
    // Lasts 5 s, far longer than it is given here, so finding it inactive right after the take-off
    // means it was killed and did not just finish.
    Tween grow = ScaleTo(*model, 2, 5);
    // Read before the take-off, because the expected arc is computed from where the root stood
    // then.
    const Vec3 start = root->Position();
    const double realAtTakeOff = world.Time().RealTime();
    TakeOff();
    EXPECT_EQ(TimeScale(), 0.2f);
    EXPECT_EQ(sounds.Count("slowMo", "slowmo_clip"), 1);
    EXPECT_TRUE(player->IsJumping());
    EXPECT_FALSE(grow.IsActive()) << "the model's tweens are killed";
    EXPECT_TRUE(VecNear(player->EndPointPos(), landing, 1e-4f));
    EXPECT_TRUE(player->EndAction());
    EXPECT_TRUE(SameAngle(hands[0]->GetTransform().LocalEulerAngles().z, 0))
        << "a sweep of no duration is there at once";

    // At a scale of 0.2 a frame is about 1/300 s of game time, so the wait overshoots 0.09 by less
    // than 0.004 and stays short of 0.1, when the hands come on.
    UntilJumpTime(0.09);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Jumping)) << "the take-off dropped the switch";
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_EQ(heard.slowmoStarted, 0);
    UntilJumpTime(0.11);
    EXPECT_TRUE(hands[0]->weaponOnline);
    EXPECT_FALSE(hands[1]->weaponOnline) << "one hand without dual weapon";
    EXPECT_EQ(heard.slowmoStarted, 1);

    UntilJumpTime(1);
    // Taken from the time actually reached, since the wait stops on the first frame at or past 1
    // s. With a 2 s arc u is about 0.5: OutQuad puts the move at about 0.75 of its way, while
    // InSine has the spin at only about 0.29.
    const float u = static_cast<float>(JumpTime()) / zone.settings.jumpDuration;
    const Vec3 onTheArc = JumpArcPoint(start, landing, zone.settings.jumpPower, Evaluate(Ease::OutQuad, u));
    EXPECT_TRUE(VecNear(root->Position(), onTheArc, 0.02f));
    const float spin = zone.settings.rotateAmount * Evaluate(Ease::InSine, u);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Euler(0, 0, spin) * Quat::Euler(restRotation), 1e-3f))
        << "spun about the root's z, " << spin << " degrees";

    const Vec3 handRest = hands[0]->GetTransform().LocalPosition();
    // Lowered by hand so that the return to rest at 1.8 s shows; otherwise the later check would
    // hold without anything having moved them.
    hands[0]->GetTransform().SetLocalPosition(handRest + Vec3{0, -0.5f, 0});
    UntilJumpTime(1.79);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Jumping));
    UntilJumpTime(1.81);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Running));
    EXPECT_TRUE(VecNear(hands[0]->GetTransform().LocalPosition(), handRest)) << "hands at rest";

    UntilJumpTime(1.99);
    EXPECT_EQ(TimeScale(), 0.2f);
    EXPECT_TRUE(hands[0]->weaponOnline);
    // A baseline just before the end, so that the check after it counts only the sound the end
    // adds.
    const int landingSounds = sounds.Count("landing", "landing_clip");
    while (TimeScale() != 1 && JumpTime() < 2.1) Frames(1);
    EXPECT_NEAR(JumpTime(), 2, 0.01);
    EXPECT_NEAR(world.Time().RealTime() - realAtTakeOff, 10, 2 * kFrame) << "2 s of game time at a fifth of the speed";
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_EQ(sounds.Count("landing", "landing_clip"), landingSounds + 1) << "the end routine's landing sound";
    EXPECT_FALSE(player->EndAction());
    EXPECT_TRUE(IsTweening(*followPoint)) << "the follow point's shift is being undone";
    const double endReal = world.Time().RealTime();
    // The feet reach the ground about as the arc ends, just before or just after.
    for (int i = 0; i < 30 && player->IsJumping(); ++i) Frames(1);
    EXPECT_FALSE(player->IsJumping()) << "landed on the ground";
    EXPECT_TRUE(follower->Enabled());
    EXPECT_NEAR(follower->Progress(), 20, 1);
    Frames(2);
    EXPECT_TRUE(VecNear(root->Position(), path->PointAt(follower->Progress()), 1e-3f)) << "back on the path";

    while (world.Time().RealTime() - endReal < 0.75) Frames(1);
    EXPECT_TRUE(IsTweening(*followPoint));
    while (world.Time().RealTime() - endReal < 0.82) Frames(1);
    EXPECT_FALSE(IsTweening(*followPoint)) << "undone over 0.8 s";
}

TEST_F(JumpTimelineTest, AnUnfreezeSwitchesTheHandsOffAtOnceAndSpeedsTheWorldUpATenthOfASecondLater) {
    // Off to the side and without ground, so only the zone's own timing is at work. The box
    // reaches to z = 1, and the player leaves it for z = 3.
    DoJump& zone = MakeZone({-20, 0, 0}, {-20, 0, 15}, false);
    PassThrough(zone, {-20, 0, 3});
    TakeOff();
    UntilJumpTime(0.3);
    ASSERT_TRUE(hands[0]->weaponOnline);

    EventController::OnSendUnfreezeEventCalled(true);
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_EQ(TimeScale(), 0.2f);
    const double unfreeze = JumpTime();
    // The wait is game time still running at 0.2, so this tenth of a second takes about half a
    // second of real time.
    UntilJumpTime(unfreeze + 0.09);
    EXPECT_EQ(TimeScale(), 0.2f);
    UntilJumpTime(unfreeze + 0.11);
    EXPECT_EQ(TimeScale(), 0.8f);
    UntilJumpTime(2.05);
    EXPECT_EQ(TimeScale(), 1) << "the jump still ends";
}

TEST_F(JumpTimelineTest, KillingTheModelsAndTheRootsTweensLeavesTheZonesWaitsAlive) {
    SoundCapture sounds;
    DoJump& zone = MakeZone({-20, 0, 0}, {-20, 0, 15}, false);
    PassThrough(zone, {-20, 0, 3});
    TakeOff();
    // One frame first, so that the kills hit a jump already under way.
    Frames(1);
    KillTweens(*model);
    KillTweens(*root);

    UntilJumpTime(0.11);
    EXPECT_TRUE(hands[0]->weaponOnline);
    EXPECT_EQ(heard.slowmoStarted, 1);
    UntilJumpTime(1.81);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Running));
    UntilJumpTime(2.01);
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_EQ(TimeScale(), 0.2f) << "the arc was killed, so its end routine waits for whoever runs it";
    ASSERT_TRUE(player->EndAction());

    // As a dash runs it, twice here: the second time finds it done.
    const std::function<void()> end = player->EndAction();
    end();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_EQ(sounds.Count("landing", "landing_clip"), 1);
    // Neither 0.2 nor 1, so a second run of the routine that set the speed again would show.
    world.Time().SetTimeScale(0.5f);
    end();
    EXPECT_EQ(TimeScale(), 0.5f);
    EXPECT_EQ(sounds.Count("landing", "landing_clip"), 1);
}

TEST_F(JumpTimelineTest, AnEndRoutineRunEarlyDoesNotRunAgainWhenTheArcLands) {
    SoundCapture sounds;
    const Vec3 landing{-20, 0, 15};
    DoJump& zone = MakeZone({-20, 0, 0}, landing, false);
    PassThrough(zone, {-20, 0, 3});
    TakeOff();
    // Between the hands coming on at 0.1 s and the arc's end at 2 s, so the routine has something
    // to switch off and the arc is still in flight.
    UntilJumpTime(0.5);
    ASSERT_TRUE(hands[0]->weaponOnline);
    const std::function<void()> end = player->EndAction();
    end();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(hands[0]->weaponOnline);
    const Quat stopped = model->LocalRotation();
    world.Time().SetTimeScale(0.5f);  // whatever came next
    Frames(30);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), stopped, 1e-4f)) << "the spin stops where it was";
    // The routine stopped the spin but not the root's move, so the arc still has to reach its end
    // before the checks that nothing is done twice.
    UntilJumpTime(2.05);
    EXPECT_TRUE(VecNear(root->Position(), landing, 1e-4f)) << "the arc has landed";
    EXPECT_EQ(TimeScale(), 0.5f);
    EXPECT_EQ(sounds.Count("landing", "landing_clip"), 1);
    EXPECT_FALSE(player->EndAction()) << "the landed arc clears its own routine";
}
