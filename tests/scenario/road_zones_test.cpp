// The road's jump and run zones as the runner plays them: a jump takes off at its clip's spring,
// runs its arc in slow motion and lands where the path carries the player on; a run zone's straight
// move ends on the path; and every level still reaches its checkpoints after its zones.

#include <cmath>
#include <string>
#include <vector>

#include "content/content_problems.h"
#include "content/level_layout.h"
#include "level/checkpoint.h"
#include "platform/path/spline_path.h"
#include "player/do_jump.h"
#include "player/move_state.h"
#include "player/no_jump.h"
#include "player/zone_moves.h"
#include "scenario/road_fixture.h"

namespace {

template <class Zone>
std::vector<Zone*> ZonesOf(RoadRun& run) {
    return run.Manager().currentLevel->Owner().GetComponentsInChildren<Zone>(true);
}

int MoveStateOf(const PlayerController& player) { return player.anim->GetInteger(kMoveStateParameter); }

// The clip's take-off moment: the jumping state has played this long when the zone jumps.
constexpr double kTakeOffClipTime = 0.3;

}  // namespace

TEST(RoadZones, AJumpTakesOffAtItsClipsSpringAndLandsWhereThePathCarriesThePlayerOn) {
    RoadRun run;
    run.Load(WinningTaps(1));  // its throws stop the one on the take-off line
    run.RunFor(0.1);           // the level hands its path over on its first frame
    PlayerController& player = run.Player();
    sb::PathFollower& follower = *player.splineWalker;
    const sb::SplinePath& path = *follower.path;
    const std::vector<DoJump*> zones = ZonesOf<DoJump>(run);
    ASSERT_EQ(zones.size(), 1u);
    const DoJump& zone = *zones[0];
    ASSERT_FALSE(zone.settings.enableDashJump);
    const sb::Vec3 end = zone.end->Position();

    // Leaving the zone arms it: the path stops and the jumping animation starts, still at full speed.
    ASSERT_TRUE(run.RunUntil([&] { return MoveStateOf(player) == static_cast<int>(MoveState::Jumping); }, 10));
    EXPECT_FALSE(follower.Enabled());
    EXPECT_EQ(sb::Time().TimeScale(), 1);
    EXPECT_EQ(run.Raised("OnPlayerJump"), 0);
    const sb::Vec3 armedAt = run.PlayerRoot().Position();
    EXPECT_GT(path.NearestDistance(armedAt), path.NearestDistance(zone.GetTransform().Position()))
        << "armed on leaving the trigger";

    // The jumping clip's spring raises the take-off (nothing here raises it): slow motion, the arc.
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnPlayerJump") == 1; }, 1));
    EXPECT_NEAR(player.anim->StateTime(0), kTakeOffClipTime, 1.0 / 60);
    EXPECT_EQ(sb::Time().TimeScale(), 0.2f);
    EXPECT_TRUE(player.IsJumping());
    EXPECT_EQ(run.PlayerRoot().Position(), armedAt) << "standing where it was armed until the spring";
    const uint64_t takeOffFrame = run.world.FrameCount();

    // The arc rises to the zone's height and comes down on its end, the path follower off meanwhile.
    float peak = 0, lowest = 0;
    bool followerOff = true;
    sb::Vec3 lastInTheAir;
    ASSERT_TRUE(run.RunUntil(
        [&] {
            if (!player.IsJumping()) return true;
            lastInTheAir = run.PlayerRoot().Position();
            const float y = lastInTheAir.y - armedAt.y;
            peak = std::fmax(peak, y);
            lowest = std::fmin(lowest, y);
            followerOff &= !follower.Enabled();
            return false;
        },
        15))
        << "landed";
    EXPECT_TRUE(followerOff);
    EXPECT_NEAR(peak, zone.settings.jumpPower, 0.1f);
    EXPECT_GT(lowest, -0.01f) << "never below the ground";
    const double jumpSeconds = static_cast<double>(run.world.FrameCount() - takeOffFrame) / 60;
    EXPECT_NEAR(jumpSeconds, zone.settings.jumpDuration / 0.2, 0.1)
        << "the arc's game time, five times as long in real time";
    EXPECT_LT(sb::Distance(lastInTheAir, end), 0.01f) << "came down on the zone's end";
    EXPECT_EQ(sb::Time().TimeScale(), 1) << "the end routine has run";
    EXPECT_TRUE(follower.Enabled());
    EXPECT_NEAR(follower.Progress(), path.NearestDistance(end), 0.2f) << "joining the path nearest the end";

    // The path follower carries the player on.
    run.RunFor(0.5);
    EXPECT_LT(DistanceFromPath(path, run.PlayerRoot().Position()), 0.05f);
    EXPECT_GT(follower.Progress(), path.NearestDistance(end) + 3);
    EXPECT_EQ(MoveStateOf(player), static_cast<int>(MoveState::Running));
    EXPECT_EQ(player.anim->CurrentState(), "Run");
    EXPECT_FALSE(player.IsJumping());
}

TEST(RoadZones, ARunZonesStraightMoveEndsOnThePath) {
    const struct {
        int level;
        RunType pose;
        MoveState move;
    } cases[] = {
        {2, RunType::Run, MoveState::Running},
        {4, RunType::Slide, MoveState::Sliding},
        {5, RunType::LookUp, MoveState::RunLookUp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        RoadRun run;
        sb::Prefs().SetInt(LevelManager::LevelKey, c.level);
        run.Load(WinningTaps(c.level));  // the jumps before the run are survived
        run.RunFor(0.1);                 // the level hands its path over on its first frame
        PlayerController& player = run.Player();
        sb::PathFollower& follower = *player.splineWalker;
        const sb::SplinePath& path = *follower.path;
        const std::vector<NoJump*> zones = ZonesOf<NoJump>(run);
        ASSERT_EQ(zones.size(), 1u);
        const NoJump& zone = *zones[0];
        ASSERT_EQ(zone.settings.runType, c.pose);
        const sb::Vec3 end = zone.end->Position();
        sb::Transform& hand = player.weaponControllers[0]->GetTransform();
        const sb::Vec3 handAtRest = hand.LocalPosition();

        // Leaving the zone starts the move (any jump before it has its own end).
        ASSERT_TRUE(
            run.RunUntil([&] { return !follower.Enabled() && player.EndPointPos() == end; }, kRoadLevelSeconds));
        const sb::Vec3 start = run.PlayerRoot().Position();
        EXPECT_EQ(MoveStateOf(player), static_cast<int>(c.move));
        EXPECT_EQ(hand.LocalPosition().y < handAtRest.y - 0.1f, c.pose == RunType::Slide) << "a slide lowers the hands";

        // Straight at `end`, in slow motion, until the zone gives the player back to the path.
        const sb::Vec3 line = sb::Normalized(end - start);
        float offLine = 0, slowest = 1;
        ASSERT_TRUE(run.RunUntil(
            [&] {
                if (follower.Enabled()) return true;
                const sb::Vec3 at = run.PlayerRoot().Position() - start;
                offLine = std::fmax(offLine, sb::Length(at - line * sb::Dot(at, line)));
                slowest = std::fmin(slowest, sb::Time().TimeScale());
                return false;
            },
            15));
        EXPECT_LT(offLine, 0.01f);
        EXPECT_EQ(slowest, 0.2f);
        EXPECT_LT(sb::Distance(run.PlayerRoot().Position(), end), 0.01f);
        EXPECT_EQ(sb::Time().TimeScale(), 1);
        EXPECT_NEAR(follower.Progress(), path.NearestDistance(end), 0.05f) << "the path resumes nearest the end";
        EXPECT_LT(sb::Distance(hand.LocalPosition(), handAtRest), 1e-4f) << "the hands back at rest";
        EXPECT_EQ(MoveStateOf(player), static_cast<int>(MoveState::Running));

        run.RunFor(0.2);
        EXPECT_LT(DistanceFromPath(path, run.PlayerRoot().Position()), 0.05f) << "running on the path";
        EXPECT_GT(follower.Progress(), path.NearestDistance(end) + 1);
    }
}

// With every zone of the level played and its threats stopped, jumps landing on the ground, every
// checkpoint is reached. No zone cuts into another:
// the hands go off only as their sequence ends (or at the dash), never while the world is still
// slow, and the camera's follow point is back in its place afterwards.
TEST(RoadZones, EachLevelReachesItsCheckpointsAfterItsZones) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        RoadRun run;
        sb::Prefs().SetInt(LevelManager::LevelKey, level);
        run.Load(WinningTaps(level));
        run.RunFor(0.1);  // the level hands its path over on its first frame
        PlayerController& player = run.Player();
        const sb::SplinePath& path = *player.splineWalker->path;
        const size_t jumps = ZonesOf<DoJump>(run).size(), runs = ZonesOf<NoJump>(run).size();
        ASSERT_GE(jumps, 1u);
        const int parts = run.Manager().currentLevel->segment;
        const WeaponController& aiming = *player.weaponControllers[0];
        const sb::Vec3 followPointAtRest = player.followTarget->LocalPosition();

        int landings = 0;
        bool wasJumping = false, dashed = false, handsWereOn = false;
        ASSERT_TRUE(run.RunUntil(
            [&] {
                dashed |= sb::Time().TimeScale() == 0.9f;
                if (handsWereOn && !aiming.weaponOnline) {
                    EXPECT_NE(sb::Time().TimeScale(), ZoneMoves::kSlowMotionTimeScale)
                        << "the hands went off in the middle of a sequence, at frame " << run.world.FrameCount();
                }
                handsWereOn = aiming.weaponOnline;
                if (wasJumping && !player.IsJumping()) {
                    ++landings;
                    const sb::Vec3 at = run.PlayerRoot().Position();
                    EXPECT_LT(std::fabs(at.y), 0.01f) << "landing " << landings << " on the ground";
                    EXPECT_LT(DistanceFromPath(path, at), kZoneReach) << "landing " << landings << " beside the path";
                    EXPECT_TRUE(player.splineWalker->Enabled());
                }
                wasJumping = player.IsJumping();
                return run.Raised("OnLevelPartComplete") == parts;
            },
            kRoadLevelSeconds))
            << "every checkpoint reached";
        EXPECT_EQ(run.Raised("OnPlayerJump"), static_cast<int>(jumps));
        EXPECT_EQ(landings, static_cast<int>(jumps));
        EXPECT_EQ(run.Raised("OnSlowmoStarted"), static_cast<int>(jumps + runs)) << "every zone's hands came on";
        EXPECT_FALSE(dashed) << "none of these levels has a dash jump";
        for (const auto& checkPoint : run.Manager().currentLevel->checkPoints) EXPECT_TRUE(checkPoint->activated);
        EXPECT_EQ(sb::Time().TimeScale(), 1);
        run.RunFor(1);  // the last shift back of the follow point takes 0.8 s
        EXPECT_LT(sb::Distance(player.followTarget->LocalPosition(), followPointAtRest), 1e-4f);
        EXPECT_EQ(ContentProblems(run.log.Lines()), std::vector<std::string>{});
    }
}
