// A frame of the road allocates nothing, with every part of the scene in it: the figure's
// animation, the camera rig, the music, the physics of its volumes, and the enemies of the level,
// alive, turning their heads and keeping their pace in slow motion.

#include <sstream>
#include <string>

#include "content/enemy_prefab.h"
#include "opponents/boss_controller.h"
#include "opponents/enemy_controller.h"
#include "scenario/road_fixture.h"
#include "shared/game_session.h"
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

TEST(RoadSteady, AFrameOfTheFirstJumpWithItsEnemiesAliveAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns the allocator";
    RoadRun run;
    run.Load({0.5});
    run.RunFor(7);  // in the air, a second after the jump's slow motion began
    ASSERT_EQ(run.Raised("OnSlowmoStarted"), 1);
    const std::vector<EnemyController*> enemies = run.world.FindObjectsOfType<EnemyController>();
    ASSERT_FALSE(enemies.empty());
    const long before = allocations.load();
    run.RunFor(1);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_EQ(sb::Time().TimeScale(), 0.2f) << "still in the jump's slow motion";
    for (const EnemyController* enemy : run.world.FindObjectsOfType<EnemyController>()) EXPECT_FALSE(enemy->isDead);
}

// The boss yard's boss watches the runner from the start: its neck, its animation speed and its
// idle clip run every frame, and allocate nothing either.
TEST(RoadSteady, ARunningFrameBeforeTheLivingBossAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns the allocator";
    RoadRun run;
    sb::Prefs().SetInt(LevelManager::LevelKey, 5);
    run.Load({0.5});
    run.RunFor(0.6);  // running, short of the first zone's trigger
    const long before = allocations.load();
    run.RunFor(0.3);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_LT(run.PlayerRoot().Position().z, 3) << "still short of the first zone at 4.5";
    const std::vector<BossController*> bosses = run.world.FindObjectsOfType<BossController>();
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_TRUE(!bosses[0]->isDead && bosses[0]->animator->Enabled());
}

// The bot looks at every frame: a frame in which it weighs both lines of the first jump and holds
// its throw, since a hostage rides on the aiming hand's line, allocates nothing either.
TEST(RoadSteady, AFrameTheBotWatchesInTheFirstJumpAllocatesNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer owns the allocator";
    FreshGameRun fresh;
    sb::LogCapture log;
    ResetForGameRun();
    std::ostringstream out;
    GameSession session({.level = 1, .bot = {.play = true}}, out);
    WeaponController& hand = *PlayerController::Instance->weaponControllers[0];
    BuildHostage(*session.World().ActiveScene(), &hand.Owner(), {2, -0.95f, 0}, 0);
    sb::HeadlessRunner runner(session.World(), {}, {540, 960});
    runner.RunFor(6.5);  // in the air, the hand on, the hostage on its line
    ASSERT_TRUE(hand.weaponOnline);
    out.str(std::string(1 << 20, ' '));  // room for the window's lines, if it prints any
    out.seekp(0);
    const long before = allocations.load();
    runner.RunFor(1);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_TRUE(hand.weaponOnline) << "still in the jump's slow motion";
}
