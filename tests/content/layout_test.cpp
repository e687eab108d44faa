// Level layouts are checked before anything is built: a malformed one is refused with a line that
// names the layout, the entry and the problem, and leaves the scene as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "content/level_files.h"
#include "content/level_prefab.h"
#include "level/checkpoint.h"
#include "opponents/boss_controller.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "refused_layout.h"
#include "support/non_finite.h"

namespace {

// A good layout: a straight path of 30 units with a checkpoint halfway and the last at the end.
LevelLayout Good() {
    // Two parts match two checkpoints, and the first replay position is 2 units past its
    // checkpoint, above the minimum of 1. The last checkpoint replays from its own position, which
    // is accepted. The name appears in the expected messages.
    return {.name = "bad",
            .path = {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}},
            .segment = 2,
            .checkpoints = {{{0, 0, 15}, {0, 0, 17}}, {{0, 0, 30}, {0, 0, 30}, true}}};
}

}  // namespace

// Each case changes one thing in a good layout, so the refusal can be traced to that change. The
// expected texts may be fragments of the logged line, and they count points and checkpoints from 1
// while the lambdas index from 0.
TEST(LevelLayouts, MalformedLayoutsAreRefusedWithTheEntryAndTheProblemNamed) {
    const struct {
        const char* what;
        std::function<void(LevelLayout&)> spoil;
        const char* message;
    } cases[] = {
        {"no path", [](LevelLayout& l) { l.path.clear(); },
         "level 'bad', path: 0 control points, fewer than 2 distinct"},
        {"one point",
         [](LevelLayout& l) {
             // A single point gives no direction and no length to run.
             l.path = {{0, 0, 0}};
         },
         "level 'bad', path: 1 control points"},
        {"one point twice",
         [](LevelLayout& l) {
             // Two entries at the same place count as one distinct point, so checking the size of
             // the list would not be enough.
             l.path = {{1, 0, 1}, {1, 0, 1}};
         },
         "fewer than 2 distinct ones"},
        {"a point not a number", [](LevelLayout& l) { l.path[1].x = kNan; },
         "level 'bad', path point 2: (nan, 0, 15) is not a finite position"},
        {"an infinite point", [](LevelLayout& l) { l.path[2].z = kInfinity; },
         "path point 3: (0, 0, inf) is not a finite"},
        {"a point beyond the level's space", [](LevelLayout& l) { l.path[2].z = 3e38f; },
         "path point 3: (0, 0, 3e+38) lies outside the level's space"},
        {"a path that starts away from the player",
         [](LevelLayout& l) {
             // The new first point is sqrt(36 + 16) = 7.2 units from the origin, beyond the 3.0
             // allowed.
             l.path.insert(l.path.begin(), {6, 0, -4});
         },
         "level 'bad', path: starts at (6, 0, -4), 7.2 units from the origin (at most 3.0), where the player waits "
         "at the start of the level"},
        {"no parts", [](LevelLayout& l) { l.segment = 0; }, "level 'bad', segment: 0: a level has at least 1 part"},
        {"negative parts", [](LevelLayout& l) { l.segment = -3; }, "segment: -3: a level has at least 1 part"},
        {"more parts than checkpoints", [](LevelLayout& l) { l.segment = 3; },
         "segment: 3 parts but 2 checkpoints: the level could never be completed"},
        {"a checkpoint off the path",
         [](LevelLayout& l) {
             // The path runs along x = 0 here, so the distance is simply the x of 20.
             l.checkpoints[0].position = {20, 0, 15};
         },
         "level 'bad', checkpoint 1: position (20, 0, 15) lies 20.0 units from the path (at most 3.0)"},
        {"a checkpoint far beyond the end",
         [](LevelLayout& l) {
             // Past the end, distance is measured from the last path point: 9000 - 30 = 8970.
             l.checkpoints[1].position = {0, 0, 9000};
         },
         "checkpoint 2: position (0, 0, 9000) lies 8970.0 units from the path"},
        {"a checkpoint beyond the level's space",
         [](LevelLayout& l) {
             // Unlike 9000 above, this value is refused for leaving the level's space and not for
             // its distance from the path.
             l.checkpoints[1].position = {0, 0, 1e6f};
         },
         "checkpoint 2: position (0, 0, 1e+06) lies outside the level's space"},
        {"a checkpoint above the path",
         [](LevelLayout& l) {
             // 2.5 units is within the 3.0 allowed from the path, so the separate height limit of
             // 1.0 has to catch this one.
             l.checkpoints[0].position = {0, 2.5f, 15};
         },
         "checkpoint 1: position (0, 2.5, 15) stands 2.5 units above the path (at most 1.0): the player would run "
         "beneath its trigger"},
        {"a replay before its checkpoint",
         [](LevelLayout& l) {
             // Along the path this is 14 - 15 = -1, behind the checkpoint.
             l.checkpoints[0].playerPosition = {0, 0, 14};
         },
         "checkpoint 1: player position (0, 0, 14) lies -1.0 units along the path from the "
         "checkpoint (at least 1.0 ahead of it): a replay would run through it and count its part again"},
        {"a replay inside its checkpoint",
         [](LevelLayout& l) {
             // Progress is measured along the path, 15.5 - 15 = 0.5; the half unit sideways does
             // not add to it.
             l.checkpoints[0].playerPosition = {0.5f, 0, 15.5f};
         },
         "checkpoint 1: player position (0.5, 0, 15.5) lies 0.5 units along the path from the checkpoint"},
        {"a replay off the path",
         [](LevelLayout& l) {
             // At z = 17 it is far enough ahead, so the height of 9 is what puts it off the path.
             l.checkpoints[0].playerPosition = {0, 9, 17};
         },
         "checkpoint 1: player position (0, 9, 17) lies 9.0 units from the path"},
        {"a replay position not a number", [](LevelLayout& l) { l.checkpoints[1].playerPosition.y = kNan; },
         "checkpoint 2: player position (0, nan, 30) is not a finite position"},
        {"two last checkpoints", [](LevelLayout& l) { l.checkpoints[0].last = true; },
         "level 'bad', checkpoints: 2 are flagged last"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for every case, so that one case's damage does not carry into the next.
        LevelLayout layout = Good();
        c.spoil(layout);
        ExpectRefused(layout, c.message);
    }
}

TEST(LevelLayouts, UsableLayoutsAreBuilt) {
    // The boss variant has 5 parts and 2 checkpoints, a mismatch that is refused in an ordinary
    // level.
    LevelLayout boss = Good();
    boss.boss = true;
    boss.segment = 5;  // the boss's fall completes a boss level: its parts need no checkpoints
    boss.runZones = {{.position = {0, 0, 20}, .end = {0, 0, 26}}};
    boss.bossPlacement = BossLayout{.position = {0, 0, 29}};
    LevelLayout unnamedCurve = Good();
    // An empty name is accepted, and so is a path that bends to both sides. The single checkpoint
    // is flagged last although it stands at the second of four control points, and segment drops
    // to 1 to match it.
    unnamedCurve.name.clear();
    unnamedCurve.path = {{0, 0, 0}, {4, 0, 10}, {-4, 0, 20}, {0, 0, 30}};
    unnamedCurve.checkpoints = {{{4, 0, 10}, {3, 0, 12}, true}};
    unnamedCurve.segment = 1;
    std::vector<LevelLayout> layouts;
    // The levels read from the level files go through the same checks as the handmade ones.
    for (const LevelFileRead& file : ReadLevelFiles()) layouts.push_back(file.layout);
    layouts.push_back(Good());
    layouts.push_back(boss);
    layouts.push_back(unnamedCurve);
    for (const LevelLayout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The checker must find nothing before the build is tried, so a failure shows which of the
        // two disagrees.
        EXPECT_EQ(LayoutProblems(layout), std::vector<std::string>{});
        sb::LogCapture log;
        sb::World world;
        sb::Scene& scene = world.CreateScene("levels");
        Level* level = BuildLevel(scene, layout, nullptr);
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->Owner().ActiveSelf()) << "levels wait inactive for the level manager";
        EXPECT_EQ(level->segment, layout.segment);
        EXPECT_EQ(level->isBossLevel, layout.boss);
        // The true argument includes inactive objects; the level itself is inactive, so its
        // children would otherwise be missed.
        EXPECT_EQ(level->Owner().GetComponentsInChildren<CheckPoint>(true).size(), layout.checkpoints.size());
        EXPECT_EQ(level->Owner().GetComponentsInChildren<BossController>(true).size(), layout.boss ? 1u : 0u);
    }
}
