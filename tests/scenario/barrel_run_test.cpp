// The night yard's barrels, as the level places them among the groups beside its zones: the blast of
// the one beside the slide kills the two enemies of its group, each a kill of 5, and no one else.

#include <vector>

#include "level/level_manager.h"
#include "opponents/enemy_controller.h"
#include "opponents/explosive.h"
#include "scenario/road_fixture.h"

namespace {

TEST(BarrelRun, TheNightYardsFirstBarrelKillsTheGroupBesideTheSlideAndNoOneElse) {
    RoadRun run;
    sb::Prefs().SetInt(LevelManager::LevelKey, 4);
    run.Load({0.5});
    run.RunFor(1);
    const std::vector<Explosive*> barrels = run.world.FindObjectsOfType<Explosive>();
    ASSERT_EQ(barrels.size(), 3u);
    Explosive* nearest = barrels[0];
    for (Explosive* barrel : barrels)
        if (barrel->GetTransform().Position().z < nearest->GetTransform().Position().z) nearest = barrel;
    const int killsBefore = run.Raised("OnEnemyKill");

    nearest->DoExplode(nullptr);
    int dead = 0;
    for (const EnemyController* enemy : run.world.FindObjectsOfType<EnemyController>()) dead += enemy->isDead;
    EXPECT_EQ(dead, 2);
    EXPECT_EQ(run.Raised("OnEnemyKill") - killsBefore, 2);
    run.RunFor(1);
    EXPECT_EQ(run.Raised("OnLevelFailed"), 0);
}

}  // namespace
