// A running frame with the neck following the aim allocates nothing.
#include "player_fixture.h"
#include "support/count_allocations.h"

TEST_F(PlayerTest, ARunningFrameAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns the allocator";
    Tap();
    player->JumpStarting();
    Frames(30);
    const long before = allocations.load();
    Frames(60);
    EXPECT_EQ(allocations.load() - before, 0);
}
