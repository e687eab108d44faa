// The end of the level as the player hears it from the hub.
#include "player_fixture.h"

using namespace sb;

// Raises the hub's level-complete and level-failed events and checks which effects come at once,
// which wait, and that a disabled or destroyed player brings none.
TEST_F(PlayerTest, LevelCompleteStopsTheCameraAtOnceAndShowsTheScreenAfterOneRealSecond) {
    world.Time().SetTimeScale(0.2f);  // the slow motion must not stretch the wait
    player->LookDown();
    EventController::OnLevelCompleteCalled();
    EXPECT_FALSE(cvm->Enabled());

    Frames(57);  // 0.95 s
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::RunLookDown));
    EXPECT_EQ(heard.showLevelComplete, 0);
    // 63 frames make 1.05 s of real time but only 0.21 s of game time, so a scaled wait would
    // still be pending.
    Frames(6);
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Idle));
    EXPECT_EQ(heard.showLevelComplete, 1);
}

TEST_F(PlayerTest, LevelFailedStopsTheCameraAndIdles) {
    player->LookUp();
    EventController::OnLevelFailedCalled();
    EXPECT_FALSE(cvm->Enabled());
    EXPECT_EQ(MoveStateNow(), static_cast<int>(MoveState::Idle));
}

TEST_F(PlayerTest, ADisabledPlayerHearsNoLevelEnd) {
    player->SetEnabled(false);
    EventController::OnLevelFailedCalled();
    EXPECT_TRUE(cvm->Enabled());
    player->SetEnabled(true);
}

TEST_F(PlayerTest, APendingWaitGoesWithThePlayer) {
    EventController::OnLevelCompleteCalled();
    player->ArmJump({.enableDashJump = true});
    // Landing from a dash jump schedules a half-second reset, so two waits are pending when the
    // player is destroyed.
    player->JumpEnded();
    world.Destroy(player->Owner());
    // About 1.17 s, past both.
    Frames(70);
    EXPECT_EQ(heard.showLevelComplete, 0);
}
