// A checkpoint ends a level part and a failure replays from it: the checkpoint records where a
// reload places the player and raises OnLevelPartComplete; after the player dies the scene is
// reloaded, the player stands there, and the first tap resumes the path from its nearest point.

#include "level/checkpoint.h"
#include "opponents/enemy_weapon.h"
#include "platform/path/spline_path.h"
#include "scenario/enemy_blade.h"
#include "scenario/road_fixture.h"

TEST(RoadCheckpoints, ReachingACheckpointRecordsTheReplayPositionAndAReloadPlacesThePlayerThere) {
    RoadRun run;
    run.Load({0.5});
    Level& level = *run.Manager().currentLevel;
    ASSERT_EQ(level.checkPoints.size(), 2u);
    CheckPoint& first = *level.checkPoints[0];
    const sb::Vec3 replayAt = first.playerPos->Position();

    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnLevelPartComplete") > 0; }, kRoadLevelSeconds))
        << "the first checkpoint was reached";
    EXPECT_TRUE(first.activated);
    EXPECT_FALSE(level.checkPoints[1]->activated);
    EXPECT_EQ(PlayerController::PlayerPos, replayAt);
    EXPECT_LT(sb::Distance(run.PlayerRoot().Position(), first.GetTransform().Position()), 1.0f)
        << "raised as the player runs through the checkpoint's trigger";
    const sb::Transform& text = first.text->GetTransform();
    const sb::Vec3 textAt = text.LocalPosition();
    run.RunFor(0.5);
    EXPECT_EQ(run.Raised("OnLevelPartComplete"), 1) << "a checkpoint reacts once";
    EXPECT_TRUE(text.Owner().ActiveSelf()) << "the marker shows its text";
    EXPECT_GT(text.Position().y, first.bell->Position().y) << "above the marker's swinging parts";
    EXPECT_GT(text.LocalPosition().y, textAt.y) << "rising";

    // A failure: an enemy blade reaches the player; the retry reloads the scene.
    ThrowEnemyBladeAt(run.world, run.Player());
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnLevelFailed") > 0; }, 1));
    run.RunFor(0.5);
    run.Load({0.5});
    // The enemies of the jump ahead hold their blades: what the replay shows is where it runs.
    for (EnemyWeapon* weapon : run.world.FindObjectsOfType<EnemyWeapon>()) weapon->SetEnabled(false);

    PlayerController& player = run.Player();
    EXPECT_EQ(run.PlayerRoot().Position(), replayAt) << "placed at the checkpoint's player position";
    EXPECT_FALSE(player.IsDead());
    EXPECT_EQ(run.Manager().currentLevel->checkPoints.size(), 2u);
    EXPECT_FALSE(run.Manager().currentLevel->checkPoints[0]->activated) << "a reloaded checkpoint waits again";
    run.RunFor(0.45);
    EXPECT_EQ(run.PlayerRoot().Position(), replayAt) << "waiting there for the first tap";

    run.RunFor(0.1);
    ASSERT_TRUE(player.splineWalker->Enabled());
    const sb::SplinePath& path = *player.splineWalker->path;
    const float nearest = path.NearestDistance(replayAt);
    EXPECT_NEAR(player.splineWalker->Progress(), nearest, 0.5f) << "the run resumes at the nearest path point";
    EXPECT_GT(nearest, path.Length() / 3) << "not from the start of the path";

    // The replay runs on through the last checkpoint without counting the first one again.
    const int partsBefore = run.Raised("OnLevelPartComplete");
    ASSERT_TRUE(run.RunUntil([&] { return run.Raised("OnLevelPartComplete") > partsBefore; }, kRoadLevelSeconds));
    EXPECT_TRUE(run.Manager().currentLevel->checkPoints[1]->activated);
    EXPECT_FALSE(run.Manager().currentLevel->checkPoints[0]->activated);
}

TEST(RoadCheckpoints, TheLastCheckpointIsHiddenFromTheStart) {
    RoadRun run;
    run.Load();
    run.RunFor(0.1);
    const Level& level = *run.Manager().currentLevel;
    ASSERT_EQ(level.checkPoints.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CheckPoint& checkPoint = *level.checkPoints[i];
        EXPECT_EQ(checkPoint.lastCheckPoint, i == 1);
        const sb::Transform& gate = checkPoint.GetTransform();
        ASSERT_GT(gate.ChildCount(), 0);
        for (const sb::Transform* child : gate.Children())
            EXPECT_EQ(child->Owner().ActiveSelf(), i == 0) << "checkpoint " << i + 1 << ", " << child->Owner().Name();
    }
}
