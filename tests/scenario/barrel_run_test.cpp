// The night road's barrel, as the level places it behind the group beyond the long jump: its blast
// kills the two enemies at the back, each a kill of 5, and spares the hostage beside the group.

#include <vector>

#include "level/level_manager.h"
#include "opponents/enemy_controller.h"
#include "opponents/explosive.h"
#include "opponents/hostage_controller.h"
#include "scenario/road_fixture.h"

namespace {

TEST(BarrelRun, TheNightRoadsBarrelKillsTheEnemiesBehindTheGroupAndSparesTheHostage) {
    RoadRun run;
    sb::Prefs().SetInt(LevelManager::LevelKey, 2);
    run.Load({0.5});
    run.RunFor(1);
    const std::vector<Explosive*> barrels = run.world.FindObjectsOfType<Explosive>();
    ASSERT_EQ(barrels.size(), 1u);
    const std::vector<HostageController*> hostages = run.world.FindObjectsOfType<HostageController>();
    ASSERT_EQ(hostages.size(), 1u);
    const int killsBefore = run.Raised("OnEnemyKill");

    barrels[0]->DoExplode(nullptr);
    int dead = 0;
    for (const EnemyController* enemy : run.world.FindObjectsOfType<EnemyController>()) dead += enemy->isDead;
    EXPECT_EQ(dead, 2);
    EXPECT_EQ(run.Raised("OnEnemyKill") - killsBefore, 2);
    EXPECT_FALSE(hostages[0]->isDead);
    run.RunFor(1);
    EXPECT_EQ(run.Raised("OnLevelFailed"), 0);
}

}  // namespace
