// The enemies and hostages of a level layout: a placement the rules cannot play is refused with a
// line naming the entry; a usable one is built under the level, facing the path.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/level_prefab.h"
#include "opponents/enemy_controller.h"
#include "opponents/hostage_controller.h"
#include "platform/scene/world.h"
#include "refused_layout.h"
#include "support/non_finite.h"

namespace {

// A straight path of 30 units with a jump from 4 to 11 and a run from 20 to 26.
LevelLayout WithOpponents() {
    return {.name = "yard",
            .path = {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}},
            .segment = 2,
            .checkpoints = {{{0, 0, 15}, {0, 0, 17}}, {{0, 0, 30}, {0, 0, 30}, true}},
            .jumpZones = {{.position = {0, 0, 4}, .end = {0, 0, 11}}},
            .runZones = {{.position = {0, 0, 20}, .end = {0, 0, 26}}},
            .enemies = {{.position = {3, 0, 14}}, {.position = {-2, 0, 28}, .pose = EnemyPose::Balloon}},
            .hostages = {{.position = {4, 0, 15}}}};
}

}  // namespace

TEST(OpponentLayouts, PlacementsTheRulesCannotPlayAreRefusedWithTheEntryNamed) {
    const struct {
        const char* what;
        std::function<void(LevelLayout&)> spoil;
        const char* message;
    } cases[] = {
        {"an enemy out of every aim line's reach",
         [](LevelLayout& l) {
             l.enemies[1].position = {30, 0, 28};
         },
         "level 'yard', enemy 2: position (30, 0, 28) lies 30.1 units from the nearest zone's move (at most 20.0): "
         "out of every aim line's reach"},
        {"an enemy in a level without zones",
         [](LevelLayout& l) {
             l.jumpZones.clear();
             l.runZones.clear();
         },
         "enemy 1: position (3, 0, 14): the level has no zone"},
        {"an enemy buried", [](LevelLayout& l) { l.enemies[0].position.y = -2; },
         "enemy 1: position (3, -2, 14) stands 2.0 units below the ground's top (at most 0.5)"},
        {"a hostage not at a number", [](LevelLayout& l) { l.hostages[0].position.z = kNan; },
         "hostage 1: position (4, 0, nan) is not a finite position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLayout layout = WithOpponents();
        c.spoil(layout);
        ExpectRefused(layout, c.message);
    }
}

TEST(OpponentLayouts, AUsableLayoutBuildsItsEnemiesAndHostagesUnderTheLevelFacingThePath) {
    sb::World world;
    sb::Scene& scene = world.CreateScene("levels");
    Level* level = BuildLevel(scene, WithOpponents(), nullptr);
    ASSERT_NE(level, nullptr);
    std::vector<EnemyController*> enemies = level->Owner().GetComponentsInChildren<EnemyController>(true);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1]->Owner().Name(), "Enemy 2") << "numbered as listed, for the log's lines";
    EXPECT_FALSE(enemies[0]->isOnBalloon);
    EXPECT_TRUE(enemies[1]->isOnBalloon);
    // The first stands right of the path and turns to face it: its forward points along -x.
    EXPECT_NEAR(enemies[0]->GetTransform().Forward().x, -1, 1e-3f);
    EXPECT_EQ(level->Owner().GetComponentsInChildren<HostageController>(true).size(), 1u);
    EXPECT_FALSE(enemies[0]->Owner().ActiveInHierarchy()) << "asleep with the level until it is played";
}
