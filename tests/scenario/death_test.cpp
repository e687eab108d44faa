// An enemy blade that reaches the running player kills it as a ragdoll and fails the level, once.

#include <vector>

#include "platform/animation/animator.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "scenario/enemy_blade.h"
#include "scenario/road_fixture.h"

TEST(RoadDeath, AnEnemyBladeKillsThePlayerAsARagdollAndFailsTheLevelOnce) {
    RoadRun run;
    run.Load({0.5});
    run.RunFor(1.5);
    PlayerController& player = run.Player();
    sb::Transform& pivot = *player.ragdollPivot;
    const std::vector<sb::Body*> bones = pivot.Owner().GetComponentsInChildren<sb::Body>(true);
    const std::vector<sb::Volume*> parts = pivot.Owner().GetComponentsInChildren<sb::Volume>(true);
    ASSERT_GE(bones.size(), 4u) << "a ragdoll of a few bodies";
    for (const sb::Body* bone : bones)
        EXPECT_TRUE(bone->isKinematic) << "dormant while alive: " << bone->Owner().Name();
    for (const sb::Volume* part : parts)
        EXPECT_FALSE(part->Enabled()) << "dormant while alive: " << part->Owner().Name();

    ThrowEnemyBladeAt(run.world, player);
    ASSERT_TRUE(run.RunUntil([&] { return player.IsDead(); }, 0.5)) << "the blade reached the player";
    const sb::Vec3 diedAt = run.PlayerRoot().Position();
    const float hipsAtDeath = pivot.Position().y;
    EXPECT_EQ(run.Raised("OnLevelFailed"), 1);
    EXPECT_FALSE(player.splineWalker->Enabled());
    EXPECT_FALSE(player.anim->Enabled());
    EXPECT_FALSE(player.cvm->Enabled()) << "the camera stops where it is";
    for (const sb::Body* bone : bones) EXPECT_FALSE(bone->isKinematic) << bone->Owner().Name();
    for (const sb::Volume* part : parts) EXPECT_TRUE(part->Enabled()) << part->Owner().Name();

    // A second blade meets a dead player: nothing more happens.
    ThrowEnemyBladeAt(run.world, player);
    run.RunFor(2);
    EXPECT_EQ(run.Raised("OnLevelFailed"), 1);
    EXPECT_TRUE(EventController::GameOver);

    // The ragdoll has fallen onto the ground and lies there; the root stayed where it died.
    EXPECT_LT(pivot.Position().y, hipsAtDeath - 0.4f);
    EXPECT_GT(pivot.Position().y, -0.1f) << "on the ground, not through it";
    EXPECT_LT(sb::Distance(run.PlayerRoot().Position(), diedAt), 0.01f);
}
