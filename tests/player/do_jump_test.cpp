// A jump zone's contact, its hands' window, its turns and its arc, and how zones share the take-off.
#include <optional>
#include <ostream>
#include <string>

#include "jump_fixture.h"
#include "platform/core/math_expect.h"
#include "platform/tween/ease.h"
#include "support/case_name.h"

using namespace sb;

namespace {

// Zone, exit point and landing point share x and y, so a jump between them runs along z alone.
const Vec3 kZoneAt{-20, 0, 0};
const Vec3 kOutside{-20, 0, 3};
const Vec3 kLanding{-20, 0, 15};

struct DoJumpTest : JumpScene {};

// A jump zone ready to take off: armed by leaving it, with no ground at its landing point.
struct ArmedJumpTest : JumpScene {
    // Belongs to the scene, so the fixture never deletes it. It is null until SetUp has run.
    DoJump* zone = nullptr;
    void SetUp() override {
        JumpScene::SetUp();
        zone = &MakeZone(kZoneAt, kLanding, false);
    }
    // Tests call this after changing the zone's settings, so that the contact already sees the new
    // values.
    void Arm() { PassThrough(*zone, kOutside); }
};

}  // namespace

// --- contact ---

namespace {

struct ContactCase {
    // True arms the zone when the player enters, false when the player leaves.
    bool callOnTrigger;
};

struct JumpContactTest : JumpScene, ::testing::WithParamInterface<ContactCase> {};

}  // namespace

TEST_P(JumpContactTest, TheZoneArmsOnTheSideItIsSetTo) {
    const bool onEntry = GetParam().callOnTrigger;
    DoJump& zone = MakeZone(kZoneAt, kLanding, false);
    zone.settings.callOnTrigger = onEntry;
    zone.settings.followTargetOffset = {1, 2};

    StepInto(zone);
    EXPECT_EQ(heard.starPanelShown, 1);
    EXPECT_TRUE(IsTweening(*followPoint)) << "entering shifts the follow point";
    EXPECT_EQ(Armed(), onEntry);
    anim->SetInteger(kMoveStateParameter, static_cast<int>(MoveState::Running));  // clears the sign of an arm
    StandAt(kOutside);
    // With the sign cleared after the entry, this sees only what leaving did: a zone set to arm on
    // entry must not arm a second time here.
    EXPECT_EQ(Armed(), !onEntry);
    EXPECT_EQ(heard.starPanelShown, 1) << "leaving shows nothing";

    TakeOff();
    // Clearing the animator's sign did not disarm the zone, so the take-off still works in both
    // cases. A time scale of 0.2 is the slow motion of a jump under way.
    EXPECT_EQ(TimeScale(), 0.2f) << "the one arm gives one jump";
}

INSTANTIATE_TEST_SUITE_P(BothSides, JumpContactTest, ::testing::Values(ContactCase{false}, ContactCase{true}));

TEST_F(DoJumpTest, OnlyAColliderTaggedPlayerCounts) {
    DoJump& zone = MakeZone(kZoneAt, kLanding, false);
    SceneObject& crate = world.ActiveScene()->CreateObject("Crate");
    crate.AddComponent<Body>().isKinematic = true;
    SphereVolume& volume = crate.AddComponent<SphereVolume>();
    volume.radius = 0.3f;
    volume.isTrigger = true;
    // Both settings are tried, because an untagged collider might otherwise be let through on just
    // one side of the contact.
    for (bool callOnTrigger : {true, false}) {
        zone.settings.callOnTrigger = callOnTrigger;
        crate.GetTransform().SetPosition(kZoneAt + Vec3{0, 1, 0});
        Frames(8);
        crate.GetTransform().SetPosition(kOutside + Vec3{0, 1, 0});
        Frames(8);
    }
    EXPECT_EQ(heard.starPanelShown, 0);
    EXPECT_FALSE(IsTweening(*followPoint));
    EXPECT_FALSE(Armed());
    TakeOff();
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(DoJumpTest, TheStarPanelComesOnlyWithThrowsToMake) {
    const struct {
        bool dash, starUI;
        int refills;
    } cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}};
    float x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dash " << c.dash << ", star UI " << c.starUI);
        // A fresh zone for each case, 10 units from the last, so that an earlier zone's contact
        // cannot add to the count.
        DoJump& zone = MakeZone({x -= 10, 0, -30}, kLanding, false);
        zone.settings.enableDashJump = c.dash;
        zone.settings.enableStarUI = c.starUI;
        // The counter runs on through all the cases, so only the difference belongs to this zone.
        const int before = heard.starPanelShown;
        StepInto(zone);
        StandAt({x, 0, -40});
        EXPECT_EQ(heard.starPanelShown - before, c.refills);
    }
}

TEST_F(DoJumpTest, TheFollowPointShiftsOnRealTimeThroughTheSlowMotionAndTheEndUndoesIt) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "undone" : "kept");
        followPoint->SetLocalPosition({0.5f, 1.5f, -2});
        DoJump& zone = MakeZone({reset ? -20.0f : -40.0f, 0, 0}, kLanding, false);
        zone.settings.followTargetOffset = {1, 2};
        zone.settings.resetFollowTarget = reset;
        // Still running from before, as an earlier zone's undo may be: entering takes over from it.
        const Tween earlier = LocalMoveTo(*followPoint, followPoint->LocalPosition(), 30);
        const int refills = heard.starPanelShown;
        root->SetPosition(zone.GetTransform().Position());
        // Waits for the very frame of the entry, which the star panel marks, so that the real time
        // read below is the start of the shift to within a frame.
        FramesUntil([&] { return heard.starPanelShown != refills; });
        EXPECT_FALSE(earlier.IsActive());
        const double entered = world.Time().RealTime();
        StandAt(kOutside);
        TakeOff();  // the shift goes on through the slow motion
        // The offset (1, 2) is added to x and y, from (0.5, 1.5) to (1.5, 3.5), while z goes from
        // -2 to 0.
        const Vec3 shifted{1.5f, 3.5f, 0};
        while (world.Time().RealTime() - entered < 0.75) Frames(1);
        // Together with the check at 0.82 s this pins the length of the shift: not there at 0.75
        // s, there at 0.82 s. On game time it would still be far off, as the slow motion runs at a
        // fifth of the speed.
        EXPECT_FALSE(VecNear(followPoint->LocalPosition(), shifted, 1e-3f));
        while (world.Time().RealTime() - entered < 0.82) Frames(1);
        EXPECT_TRUE(VecNear(followPoint->LocalPosition(), shifted, 1e-3f));

        FramesUntil([&] { return TimeScale() == 1; });
        world.Time().SetTimeScale(0.5f);  // as an unfreeze just after would: the undo keeps to real time
        const double ended = world.Time().RealTime();
        while (world.Time().RealTime() - ended < 0.82) Frames(1);
        // The undo takes the offset off x and y but leaves z at 0 and does not bring back -2. At
        // time scale 0.5, an undo on game time would have had only 0.41 s by now.
        EXPECT_TRUE(VecNear(followPoint->LocalPosition(), reset ? Vec3{0.5f, 1.5f, 0} : shifted, 1e-3f));
    }
}

// --- the hands' window ---

namespace {

struct WindowCase {
    const char* name;
    bool turnAround;
    bool disableSlowMo;
    float weaponDisableDelay;
    // The expected moments of the first hand's window, measured from the take-off.
    double on, off;  // game time after the take-off
    int slowmoStarted;
    bool dualWeapon = false;
};

// Found by googletest through the argument's namespace, so a failing case prints its name and not
// the raw bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

struct JumpHandsWindowTest : JumpScene, ::testing::WithParamInterface<WindowCase> {};

}  // namespace

TEST_P(JumpHandsWindowTest, TheHandsComeOnAndGoOffAtTheirMoments) {
    const WindowCase& c = GetParam();
    DoJump& zone = MakeZone(kZoneAt, kLanding, false);
    zone.settings.enableYRotation = c.turnAround;
    zone.settings.disableSlowMo = c.disableSlowMo;
    zone.settings.weaponDisableDelay = c.weaponDisableDelay;
    zone.settings.rotateDuration = 0.1f;
    // The turn back waits for the spin and then this delay: 0.1 + 0.5 = 0.6 s.
    zone.settings.yRotationDelay = 0.5f;  // the turn back starts at 0.6 s
    zone.settings.enableDualWeapon = c.dualWeapon;
    PassThrough(zone, kOutside);
    TakeOff();

    std::optional<double> on, off;
    bool secondHandOn = false;
    // Runs past the latest expected switch-off at 1.2 s but stops short of the landing, so the end
    // of the jump cannot be taken for the end of the window.
    while (JumpTime() < 1.9) {
        Frames(1);
        if (!on && hands[0]->weaponOnline) on = JumpTime();
        // Just the first change each way is kept. In slow motion a frame is (1/60) * 0.2 = 0.0033
        // s of game time, which is why a tolerance of 0.005 s is enough there.
        if (on && !off && !hands[0]->weaponOnline) off = JumpTime();
        secondHandOn |= hands[1]->weaponOnline;
    }
    // Reading an empty optional below would be undefined, so the test stops here if either moment
    // was missed.
    ASSERT_TRUE(on && off);
    EXPECT_NEAR(*on, c.on, 0.005);
    EXPECT_NEAR(*off, c.off, 0.005);
    EXPECT_EQ(heard.slowmoStarted, c.slowmoStarted);
    EXPECT_EQ(secondHandOn, c.dualWeapon);
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpHandsWindowTest,
                         ::testing::Values(WindowCase{"plain", false, false, 1.2f, 0.1, 1.2, 1},
                                           WindowCase{"withoutSlowMotion", false, true, 1.2f, 0.1, 1.2, 0},
                                           WindowCase{"turnBackFirst", true, false, 1.2f, 0.15, 0.6, 1},
                                           WindowCase{"disableDelayFirst", true, false, 0.4f, 0.15, 0.4, 1},
                                           WindowCase{"bothHands", false, false, 1.2f, 0.1, 1.2, 1, true}),
                         CaseName());

// --- turns ---

TEST_F(ArmedJumpTest, TheTurnAroundRunsOnRealTimeAndTheTurnBackOnGameTime) {
    zone->settings.enableYRotation = true;
    zone->settings.rotationZVal = 20;
    zone->settings.rotateDuration = 0.1f;  // the spin is over before the turn around is
    zone->settings.yRotationDelay = 0.5f;
    Arm();
    const Quat rest = model->LocalRotation();
    TakeOff();
    Frames(50);  // 0.8 s of real time and a little, a sixth of a second of game time
    // The turn stands left of the rest rotation, so it is applied in the axes of the model's
    // parent. It is complete after 0.83 s of real time, although just 0.17 s of game time has
    // passed.
    EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Euler(0, 180, 20) * rest, 1e-3f));
    // Just before the turn back, due at 0.1 + 0.5 = 0.6 s of game time, the model must still hold
    // its turned pose.
    UntilJumpTime(0.59);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Euler(0, 180, 20) * rest, 1e-3f));
    UntilJumpTime(0.81);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Identity(), 1e-3f)) << "turned back to (0, 0, 0)";
}

TEST_F(ArmedJumpTest, TheExtraTurnSpinsTheModelAboutTheRootsZ) {
    zone->settings.enableExtraRotation = true;
    zone->settings.rotateDelay = 1;  // the jump's own spin waits, so the extra turn shows alone
    Arm();
    const Quat rest = model->LocalRotation();
    TakeOff();
    UntilJumpTime(0.2);
    // The turn lasts 0.4 s and eases in, so halfway through it has covered 1 - cos(45°) = 0.29 of
    // the circle, about -105 degrees. The actual jump time is used because the frame that ends the
    // wait may land a little past 0.2.
    const float turned = -360 * Evaluate(Ease::InSine, static_cast<float>(JumpTime()) / 0.4f);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Euler(0, 0, turned) * rest, 1e-3f)) << turned;
    UntilJumpTime(0.45);
    EXPECT_TRUE(SameRotation(model->LocalRotation(), rest, 1e-3f)) << "one full turn";
}

TEST_F(ArmedJumpTest, TheEndRollTurnsTheAnimatedBodysParent) {
    zone->settings.endRoll = true;
    // Holds the roll back for 1 s, so the check at 1.2 s falls halfway through its 0.4 s.
    zone->settings.rollDelay = 1;
    Arm();
    const Quat rest = root->LocalRotation();
    TakeOff();
    UntilJumpTime(1.2);
    // The delay is taken off the jump time first; what is left runs through the same ease and
    // length as the extra turn, here about 0.29 of the roll angle.
    const float rolled = zone->settings.rollAngle * Evaluate(Ease::InSine, static_cast<float>(JumpTime() - 1) / 0.4f);
    EXPECT_TRUE(SameRotation(root->LocalRotation(), Quat::Euler(0, 0, rolled) * rest, 1e-3f)) << rolled;
}

TEST_F(DoJumpTest, TheEndTurnsTheModelByEndRotationOrSquaresItForADash) {
    const Vec3 rest{0, kModelYaw, 0};
    for (bool dash : {false, true}) {
        SCOPED_TRACE(dash ? "dash jump" : "jump");
        DoJump& zone = MakeZone({dash ? -40.0f : -20.0f, 0, 0}, kLanding, false);
        zone.settings.enableDashJump = dash;
        zone.settings.endRotation = {0, 90, 0};
        // The pass before leaves the model turned, so both passes begin from the same pose.
        model->SetLocalEulerAngles(rest);
        PassThrough(zone, kOutside);
        TakeOff();
        FramesUntil([&] { return TimeScale() == 1; });
        if (dash) {
            // Checked with no frame in between: a dash jump squares the model in the frame that
            // ends the jump, and endRotation plays no part.
            EXPECT_TRUE(VecNear(model->LocalEulerAngles(), {0, 0, 0}, 1e-3f));
        } else {
            world.Time().SetTimeScale(0.5f);  // as an unfreeze just after would: the turn keeps to real time
            Frames(13);                       // 0.2 s of real time
            // The end rotation is added on top of the pose the model had. 13 frames are about 0.22
            // s of real time but only 0.11 s of game time at this scale, so a turn on game time
            // would fall short.
            EXPECT_TRUE(SameRotation(model->LocalRotation(), Quat::Euler(0, 90, 0) * Quat::Euler(rest), 1e-3f));
        }
        Frames(40);  // the dash reset and the end turn are over
    }
}

TEST_F(ArmedJumpTest, TheAimingHandSweepsFromStartToEndOnGameTime) {
    zone->settings.aimRotationStart = 30;
    zone->settings.aimRotationEnd = -40;
    zone->settings.aimRotationDuration = 1;
    Arm();
    TakeOff();
    Transform& aim = hands[0]->GetTransform();
    // Read straight after the take-off, so the hand must be at the start angle before the sweep
    // has moved it.
    EXPECT_TRUE(SameAngle(aim.LocalEulerAngles().z, 30));
    UntilJumpTime(0.5);
    const float f = Evaluate(kDefaultEase, static_cast<float>(JumpTime()));
    // The sweep covers -40 - 30 = -70 degrees. Its duration is 1 s, so the jump time is itself the
    // fraction to ease.
    EXPECT_TRUE(SameAngle(aim.LocalEulerAngles().z, 30 - 70 * f, 0.1f));
    UntilJumpTime(1.01);
    EXPECT_TRUE(SameAngle(aim.LocalEulerAngles().z, -40));
}

// --- the arc ---

namespace {

struct ArcCase {
    float rise;
    float midHeight;  // above the start at u = 0.5, with jumpPower 3
};

struct JumpArcTest : JumpScene, ::testing::WithParamInterface<ArcCase> {};

}  // namespace

TEST_P(JumpArcTest, AtMidJumpTheRootIsJumpPowerAboveTheLineAndThreeQuartersUpTheClimb) {
    const ArcCase& c = GetParam();
    // The landing point is 10 units along z from the take-off, so the distance covered in z
    // divided by 10 is the jump's progress u.
    DoJump& zone = MakeZone(kZoneAt, kOutside + Vec3{0, c.rise, 10}, false);
    PassThrough(zone, kOutside);
    TakeOff();
    FramesUntil([&] { return (root->Position().z - kOutside.z) / 10 >= 0.5f; });
    EXPECT_NEAR(root->Position().y - kOutside.y, c.midHeight, 0.01f);
}

// The expected height is jumpPower plus three quarters of the rise: 3 + 0.75 * 2 = 4.5, 3 + 0 = 3
// and 3 - 0.75 * 2 = 1.5.
INSTANTIATE_TEST_SUITE_P(Rises, JumpArcTest, ::testing::Values(ArcCase{2, 4.5f}, ArcCase{0, 3}, ArcCase{-2, 1.5f}));

// --- zones sharing the take-off ---

TEST_F(DoJumpTest, OfTwoZonesOnlyTheArmedOneJumpsAndATakeOffWithNoneArmedDoesNothing) {
    DoJump& armed = MakeZone(kZoneAt, kLanding, false);
    // A second zone that is never entered; it must ignore the take-off even though both hear of
    // it.
    MakeZone({-40, 0, 0}, {-40, 0, 15}, false);
    PassThrough(armed, kOutside);
    TakeOff();
    EXPECT_TRUE(VecNear(player->EndPointPos(), kLanding));
    UntilJumpTime(2.05);
    EXPECT_TRUE(VecNear(root->Position(), kLanding, 1e-4f));
    EXPECT_EQ(TimeScale(), 1);

    TakeOff();
    EXPECT_EQ(TimeScale(), 1) << "the jump used the arm";
    EXPECT_FALSE(player->EndAction());
}

TEST_F(DoJumpTest, ASequenceStartedDuringTheJumpKeepsItsEndRoutineWhenTheArcLands) {
    DoJump& zone = MakeZone(kZoneAt, kLanding, false);
    PassThrough(zone, kOutside);
    TakeOff();
    UntilJumpTime(1);
    int otherEnds = 0;
    // Replaces the end routine that the jump's own zone had set, while the arc is still in the
    // air.
    player->StartSequence(player->EndPointPos(), [&otherEnds] { ++otherEnds; });  // as a run zone met on the way would
    UntilJumpTime(2.05);
    ASSERT_TRUE(player->EndAction());
    player->EndAction()();
    // The count is 1 only if the landing neither ran this routine nor put another in its place;
    // the one run is the call above.
    EXPECT_EQ(otherEnds, 1);
}

TEST_F(DoJumpTest, AZoneDisabledBeforeTheTakeOffKeepsItsArm) {
    DoJump& zone = MakeZone(kZoneAt, kLanding, false);
    PassThrough(zone, kOutside);
    zone.SetEnabled(false);
    TakeOff();
    // A disabled zone misses the take-off without using up its arm, so the second call, after
    // enabling, finds it still armed.
    EXPECT_EQ(TimeScale(), 1);
    zone.SetEnabled(true);
    TakeOff();
    EXPECT_EQ(TimeScale(), 0.2f);
}

TEST_F(DoJumpTest, AZoneGoneDuringItsJumpTakesItsWaitsWithItAndTheArcStillEndsTheSlowMotion) {
    DoJump& zone = MakeZone(kZoneAt, kLanding, false);
    PassThrough(zone, kOutside);
    TakeOff();
    // 10 frames are 0.033 s of game time, before the hands are due, so their wait is still pending
    // when the zone is destroyed. The reference to the zone must not be used after that.
    Frames(10);
    world.Destroy(zone.Owner());
    bool handsCameOn = false;
    // Ends early once the speed is back to normal, with 2.05 s as the limit in case the arc never
    // ends the slow motion.
    while (JumpTime() < 2.05 && TimeScale() != 1) {
        Frames(1);
        handsCameOn |= hands[0]->weaponOnline;
    }
    EXPECT_FALSE(handsCameOn);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(VecNear(root->Position(), kLanding, 1e-4f));
}

TEST_F(ArmedJumpTest, AnArmCancelsARunZonesPendingSwitchBackToRunning) {
    player->StartRunZone({.runDelay = 0.2f}, *player);  // an earlier run zone's switch back to running
    Arm();
    // Half a second at normal speed, well past the 0.2 s delay: a switch that was still pending
    // would have replaced the crouch by now.
    Frames(30);
    EXPECT_TRUE(Armed()) << "the crouch must last until the take-off";
}
