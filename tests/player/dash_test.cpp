// The dash of a dash jump: a tap shoots the player along the aim to the ground, the camera stays
// behind on a copy of the follow point, and the jump ends early. Times are measured in game time
// between the moments the scene shows.
#include <functional>

#include "hands_fixture.h"
#include "platform/core/math_expect.h"
#include "platform/path/spline_path.h"
#include "platform/tween/tweens.h"
#include "player/do_jump.h"

using namespace sb;

namespace {

// The path runs this high above a wide ground, so that a dash straight down meets it this far off.
constexpr float kHeight = 12;

struct DashTest : HandsScene {
    ParticleEffect* burst = nullptr;
    SceneObject* trail = nullptr;
    SceneObject* staticSlash = nullptr;
    SceneObject* shockWave = nullptr;
    Transform* followTarget = nullptr;

    // The player on the high path.
    void BuildDash() {
        Build();
        SceneObject& high = world.ActiveScene()->CreateObject("HighPath");
        const std::vector<Vec3> points{{0, kHeight, 0}, {0, kHeight, 20}, {0, kHeight, 40}};
        follower->path = &high.AddComponent<SplinePath>(points);
        SceneObject& ground = world.ActiveScene()->CreateObject("Ground");
        ground.SetLayer(GameLayers::kGround);
        ground.GetTransform().SetPosition({0, -0.1f, 20});
        ground.AddComponent<BoxVolume>().size = {20, 0.2f, 60};
        trail = player->playerTrail.Get();
        staticSlash = player->staticSlash.Get();
        shockWave = player->shockWave.Get();
        burst = shockWave->GetTransform().Child(0).Owner().GetComponent<ParticleEffect>();
        followTarget = player->followTarget.Get();
        EquipHands();
    }
    // The aiming hand's right axis straight down.
    void AimDown() { hands[0]->GetTransform().SetRotation(Quat::Euler(0, 0, -90)); }

    double GameTime() { return world.Time().GameTime(); }
    // Ticks until `done` holds, and gives the game time then.
    double TickUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) world.Tick(kFrame);
        EXPECT_TRUE(done()) << "never happened";
        return GameTime();
    }
    // `from` to `to` is `seconds` of game time, give or take the frame it lands in.
    static void ExpectSpan(double from, double to, double seconds) {
        EXPECT_GE(to - from, seconds - 1e-4);
        EXPECT_LE(to - from, seconds + kFrame + 1e-4);
    }
    // The frame of the tap: the dash runs in it.
    void PressDown() {
        world.Input().Press({100, 100});
        world.Tick(kFrame);
        world.Input().Release({100, 100});
    }
};

}  // namespace

TEST_F(DashTest, ADashJumpWithTheGroundTwelveUnitsAlongTheAim) {
    BuildDash();
    StartRun();
    const Vec3 start = root->Position();
    ASSERT_NEAR(start.y, kHeight, 1e-4f);
    player->ArmJump({.enableDashJump = true, .enableDualWeapon = true});
    int endRuns = 0;
    player->StartSequence(start, [&] { ++endRuns; });  // the dash puts the end where it finds the ground
    player->ActivateWeapons(true);
    swordObject->SetActive(true);  // drawn at the take-off
    backSword->SetActive(false);
    AimDown();

    const Vec3 pointAtTap = followTarget->Position();
    PressDown();
    const double tapAt = GameTime();
    EXPECT_EQ(world.Time().TimeScale(), 0.9f);
    EXPECT_TRUE(VecNear(player->EndPointPos(), {start.x, 0, start.z}, 1e-3f)) << "the ground straight below";
    EXPECT_FALSE(hands[0]->weaponOnline);
    EXPECT_FALSE(hands[1]->weaponOnline);
    EXPECT_TRUE(TookTrigger(ActionState::Dash2));
    EXPECT_FALSE(TookTrigger(ActionState::ThrowTwoHand)) << "a dash tap never throws";
    EXPECT_TRUE(VecNear(model->LocalEulerAngles(), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(trail->ActiveSelf());
    EXPECT_TRUE(staticSlash->ActiveSelf());
    EXPECT_EQ(sounds.Count("slash", "slash_clip"), 1);
    const Ref<Transform> copy = cvm->follow;
    ASSERT_TRUE(copy);
    ASSERT_NE(copy.Get(), followTarget) << "the camera stays on a copy";
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_TRUE(VecNear(copy->Position(), pointAtTap));
    EXPECT_EQ(copy->Rotation(), Quat::Identity());

    const double arrivedAt = TickUntil([&] { return shockWave->ActiveSelf(); });
    ExpectSpan(tapAt, arrivedAt, kHeight / 80);
    EXPECT_TRUE(VecNear(root->Position(), player->EndPointPos(), 1e-3f));
    EXPECT_FALSE(trail->ActiveSelf());
    EXPECT_FALSE(staticSlash->ActiveSelf()) << "shown for the first 0.15 s";
    EXPECT_EQ(burst->PlayCount(), 1);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Running)) << "the jump has ended";
    EXPECT_EQ(endRuns, 0);

    const double endedAt = TickUntil([&] { return endRuns > 0; });
    ExpectSpan(arrivedAt, endedAt, 0.05);
    EXPECT_FALSE(player->EndAction()) << "cleared once run";

    const double returnAt = TickUntil([&] { return copy->Parent() == root; });
    ExpectSpan(arrivedAt, returnAt, 0.1);
    EXPECT_FALSE(dashSword->ActiveSelf());
    EXPECT_TRUE(VecNear(copy->Position(), pointAtTap, 1e-3f)) << "reparented where it was";
    EXPECT_EQ(cvm->follow.Get(), copy.Get());

    const double resetAt = TickUntil([&] { return backSword->ActiveSelf(); });
    ExpectSpan(arrivedAt, resetAt, 0.5);
    EXPECT_FALSE(hands[1]->enableWeapon);
    EXPECT_FALSE(swordObject->ActiveSelf());

    const float glide = Distance(copy->LocalPosition(), player->followTarget->LocalPosition());
    TickUntil([&] { return GameTime() - returnAt >= 0.9; });
    ASSERT_TRUE(copy);
    EXPECT_EQ(cvm->follow.Get(), copy.Get()) << "still gliding";
    EXPECT_LT(Distance(copy->LocalPosition(), followTarget->LocalPosition()), glide);
    const double goneAt = TickUntil([&] { return !copy; });
    ExpectSpan(returnAt, goneAt, 1.2);
    EXPECT_EQ(cvm->follow.Get(), followTarget);
    EXPECT_EQ(endRuns, 1);

    // The reset ended the dash jump and its second hand: a tap with the hands on throws, from the
    // aiming hand alone.
    player->ActivateWeapons(true, true);
    EXPECT_FALSE(hands[1]->weaponOnline);
    PressDown();
    EXPECT_TRUE(TookTrigger(ActionState::ThrowOneHand));
    EXPECT_FALSE(TookTrigger(ActionState::Dash2));
}

TEST_F(DashTest, WithNoGroundInReachOrEndRoutineTheDashGoesToTheZonesEndAndTheWorldStaysAtPointNine) {
    BuildDash();
    StartRun();
    player->ArmJump({.enableDashJump = true});
    const Vec3 zoneEnd = root->Position() + Vec3{0, 0, 6};
    player->StartSequence(zoneEnd, nullptr);

    // Before the hands come on a tap is a throw tap, and throws nothing.
    PressDown();
    EXPECT_EQ(world.Time().TimeScale(), 1.0f);
    EXPECT_FALSE(TookTrigger(ActionState::Dash2));
    EXPECT_FALSE(TookTrigger(ActionState::ThrowOneHand));
    Frames(1);

    player->ActivateWeapons(true);
    hands[0]->GetTransform().SetRotation(Quat::Euler(0, 0, 90));  // aiming up, at nothing
    PressDown();
    EXPECT_TRUE(TookTrigger(ActionState::Dash2));
    TickUntil([&] { return shockWave->ActiveSelf(); });
    EXPECT_TRUE(VecNear(root->Position(), zoneEnd, 1e-3f));
    Frames(120);
    EXPECT_EQ(world.Time().TimeScale(), 0.9f);

    // The hands are off: the next tap dashes no more.
    PressDown();
    EXPECT_FALSE(TookTrigger(ActionState::Dash2));
}

TEST_F(DashTest, ADashJumpZonesTakeOffThenADashThatEndsTheJumpEarly) {
    BuildDash();
    // A flat dash jump along the high path, the aim straight down and no spin to turn it.
    SceneObject& zoneObject = world.ActiveScene()->CreateObject("JumpZone");
    zoneObject.GetTransform().SetPosition({0, kHeight, 3});
    BoxVolume& box = zoneObject.AddComponent<BoxVolume>();
    box.size = {2, 2, 2};
    box.center = {0, 1, 0};
    box.isTrigger = true;
    DoJump& zone = zoneObject.AddComponent<DoJump>();
    zone.end = world.ActiveScene()->CreateObject("JumpEnd").GetTransform();
    zone.end->SetPosition({0, kHeight, 9});
    zone.settings.enableDashJump = true;
    zone.settings.jumpPower = 0;
    zone.settings.rotateAmount = 0;
    zone.settings.aimRotationStart = zone.settings.aimRotationEnd = -90;
    StartRun(false);

    TickUntil([&] { return !follower->Enabled(); });  // armed on leaving the zone
    EventController::OnPlayerJumpCalled();
    EXPECT_TRUE(TookTrigger(ActionState::Unsheathe)) << "armed as a dash jump";
    EXPECT_EQ(world.Time().TimeScale(), 0.2f);
    TickUntil([&] { return hands[0]->weaponOnline; });
    EXPECT_TRUE(dashSword->ActiveSelf()) << "drawn 0.1 s after the take-off";
    const Vec3 at = root->Position();
    ASSERT_NEAR(at.y, kHeight, 1e-3f);

    PressDown();
    const double tapAt = GameTime();
    EXPECT_EQ(world.Time().TimeScale(), 0.9f);
    EXPECT_TRUE(VecNear(player->EndPointPos(), {at.x, 0, at.z}, 0.1f));
    const double arrivedAt = TickUntil([&] { return shockWave->ActiveSelf(); });
    ExpectSpan(tapAt, arrivedAt, kHeight / 80);
    EXPECT_FALSE(IsTweening(*root)) << "the zone's arc stopped at the tap";
    EXPECT_EQ(world.Time().TimeScale(), 0.9f);
    EXPECT_TRUE(player->EndAction()) << "the zone's end routine, still to run";

    const double endedAt = TickUntil([&] { return world.Time().TimeScale() == 1.0f; });
    ExpectSpan(arrivedAt, endedAt, 0.05);
    EXPECT_FALSE(player->EndAction());
    EXPECT_TRUE(VecNear(model->LocalEulerAngles(), {0, 0, 0}, 1e-3f));
    const double resetAt = TickUntil([&] { return backSword->ActiveSelf(); });
    ExpectSpan(arrivedAt, resetAt, 0.5);
}
