// The end of a jump: a player that touches the "Ground" layer while jumping lands and
// joins the path again at the point nearest to where it came down. The test jumps by hand, as a
// zone does (follower stopped, the player taken off, the root moved through the air), on the stretch
// before the first level's zones.

#include <cmath>

#include "platform/audio/sound_played.h"
#include "platform/path/spline_path.h"
#include "player/move_state.h"
#include "scenario/road_fixture.h"

TEST(RoadLanding, ALandingOnTheGroundDuringAJumpRejoinsThePathAtTheNearestPoint) {
    sb::SoundCapture sounds;
    RoadRun run;
    run.Load({0.5});
    run.RunFor(1.5);
    PlayerController& player = run.Player();
    sb::PathFollower& follower = *player.splineWalker;
    const sb::SplinePath& path = *follower.path;

    // Take off: off the path, to the side and ahead, high above the ground.
    follower.SetEnabled(false);
    player.TakeOff();
    const sb::Vec3 takeOff = run.PlayerRoot().Position();
    const sb::Vec3 side = sb::Normalized(sb::Cross(sb::Vec3::Up(), path.TangentAt(follower.Progress())));
    const sb::Vec3 touchDown = takeOff + side * 1.5f + path.TangentAt(follower.Progress()) * 4.0f;
    run.PlayerRoot().SetPosition(touchDown + sb::Vec3{0, 3, 0});
    run.RunFor(0.2);
    EXPECT_TRUE(player.IsJumping()) << "nothing to land on up there";

    // Come down a little each frame until the feet reach the ground.
    sb::Vec3 at = run.PlayerRoot().Position();
    const bool landed = run.RunUntil(
        [&] {
            if (!player.IsJumping()) return true;
            at.y = std::fmax(0.0f, at.y - 0.1f);
            run.PlayerRoot().SetPosition(at);
            return false;
        },
        2);
    ASSERT_TRUE(landed) << "the ground's contact landed the player";
    EXPECT_LT(at.y, 0.2f) << "landed at the ground, not above it";
    EXPECT_TRUE(follower.Enabled()) << "the camera still follows, so the run goes on";
    EXPECT_NEAR(follower.Progress(), path.NearestDistance(at), 0.3f) << "joined at the nearest point";
    EXPECT_EQ(sounds.Count("landing", "landing"), 1);

    run.RunFor(0.1);
    EXPECT_LT(DistanceFromPath(path, run.PlayerRoot().Position()), 0.05f) << "back on the path";
    EXPECT_GT(follower.Progress(), path.NearestDistance(takeOff)) << "ahead of the take-off, where it came down";
    EXPECT_FALSE(player.IsJumping());
    EXPECT_EQ(player.anim->GetInteger(kMoveStateParameter), static_cast<int>(MoveState::Running));
}

// The aim line and the sword carry triggers of their own: one of them meeting the ground is not the
// player's feet.
TEST(RoadLanding, AnAimLineThatReachesTheGroundIsNoLanding) {
    RoadRun run;
    run.Load({0.5});
    run.RunFor(1);
    PlayerController& player = run.Player();
    player.splineWalker->SetEnabled(false);
    player.TakeOff();
    run.PlayerRoot().SetPosition(run.PlayerRoot().Position() + sb::Vec3{0, 3, 0});
    WeaponController& hand = *player.weaponControllers[0];
    hand.GetTransform().SetLocalEulerAngles({0, 0, -90});  // aiming straight down
    hand.aimLine->SetActive(true);
    player.dashSword->SetActive(true);
    run.RunFor(0.3);
    EXPECT_TRUE(player.IsJumping());
    EXPECT_FALSE(player.splineWalker->Enabled());
}
