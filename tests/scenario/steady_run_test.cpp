// A frame of the road in which the player just runs allocates nothing, with every part of the
// scene in it: the figure's animation, the camera rig, the music, the physics of its volumes.

#include "scenario/road_fixture.h"
#include "support/count_allocations.h"

TEST(RoadSteady, ARunningFrameOfTheRoadAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns the allocator";
    RoadRun run;
    run.Load({0.5});
    run.RunFor(1.5);  // running, between the start and the first checkpoint
    const long before = allocations.load();
    run.RunFor(1);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(run.Raised("OnLevelPartComplete"), 0) << "still between the checkpoints";
}
