// The layout checks of the barrels, breakables and boss: what the rules cannot play is refused,
// with the entry named.

#include <gtest/gtest.h>

#include <functional>

#include "content/level_layout.h"
#include "refused_layout.h"
#include "support/non_finite.h"

namespace {

// A boss level that plays: a straight path, a run zone, and the boss 6 units past the zone's end.
LevelLayout BossYard() {
    // The cases below lean on these numbers: the zone ends at z 26 and the boss stands at z 32,
    // and the one barrel is at (3, 0, 10) with no hostage placed, so its blast has nobody to reach
    // until a case adds some.
    return {.name = "yard",
            .path = {{0, 0, 0}, {0, 0, 15}, {0, 0, 30}},
            .segment = 2,
            .boss = true,
            .checkpoints = {{{0, 0, 15}, {0, 0, 17}}, {{0, 0, 30}, {0, 0, 30}, true}},
            .runZones = {{.position = {0, 0, 20}, .end = {0, 0, 26}}},
            .barrels = {{.position = {3, 0, 10}}},
            .breakables = {{.position = {-3, 0, 10}}, {.position = {-3, 0, 20}, .kind = BreakableKind::Stack}},
            .bossPlacement = BossLayout{.position = {0, 0, 32}}};
}

// Guards the next test: if the unspoiled layout had a problem of its own, a refusal there would
// prove nothing about the entry that was spoiled.
TEST(BlastAndBossLayouts, ABossLevelThatPlaysIsBuilt) {
    EXPECT_EQ(LayoutProblems(BossYard()), std::vector<std::string>{});
}

TEST(BlastAndBossLayouts, WhatTheRulesCannotPlayIsRefusedWithTheEntryNamed) {
    // Each row spoils one thing and gives the message expected for it. The messages count entries
    // from 1 while the lambdas index from 0, so barrels[0] is "barrel 1" and breakables[1] is
    // "breakable 2".
    const struct {
        const char* what;
        std::function<void(LevelLayout&)> spoil;
        const char* message;
    } cases[] = {
        {"a boss level without its boss", [](LevelLayout& l) { l.bossPlacement.reset(); },
         "level 'yard', boss: the level is a boss level but places no boss"},
        {"a boss on a level without the flag", [](LevelLayout& l) { l.boss = false; },
         "level 'yard', boss: placed on a level that is not a boss level"},
        {"a boss no zone brings within its throw",
         [](LevelLayout& l) {
             // The boss shares the zone's x and y, so the distance is along z alone: 36.5 less 26
             // is 10.5, half a unit over the limit.
             l.bossPlacement->position = {0, 0, 36.5f};
         },
         "boss: position (0, 0, 36.5) lies 10.5 units from the nearest zone's move (at most 10.0)"},
        {"a boss that is not anywhere", [](LevelLayout& l) { l.bossPlacement->position.x = kNan; },
         "boss: position (nan, 0, 32) is not a finite position"},
        {"a boss whose throw would wait past any move", [](LevelLayout& l) { l.bossPlacement->fireDelay = -1; },
         "boss: throw delay -1.0 s"},
        {"a blast that reaches nothing", [](LevelLayout& l) { l.barrels[0].radius = 0; },
         "level 'yard', barrel 1: radius 0.0: a blast reaches more than 0 units"},
        {"a blast radius not a number", [](LevelLayout& l) { l.barrels[0].radius = kNan; }, "barrel 1: radius nan"},
        {"a blast that pulls", [](LevelLayout& l) { l.barrels[0].forceMul = -2; }, "barrel 1: force -2.0"},
        {"a barrel that is not anywhere", [](LevelLayout& l) { l.barrels[0].position.z = kInfinity; },
         "barrel 1: position (3, 0, inf) is not a finite position"},
        {"a breakable that is not anywhere", [](LevelLayout& l) { l.breakables[1].position.y = kNan; },
         "breakable 2: position (-3, nan, 20) is not a finite position"},
        {"a hostage in a barrel's blast",
         [](LevelLayout& l) {
             // The first hostage is 15 units from the barrel, outside the radius of 10. The second
             // is 3 across and 4 along, so 5 units away, and the message must name hostage 2, not
             // the harmless first.
             l.hostages = {{.position = {3, 0, 25}}, {.position = {6, 0, 14}}};
         },
         "level 'yard', barrel 1: hostage 2 stands 5.0 units from it, within its radius of 10.0: shooting it would "
         "kill the hostage"},
        {"a breakable of no kind", [](LevelLayout& l) { l.breakables[0].kind = static_cast<BreakableKind>(7); },
         "breakable 1: kind 7 is not a breakable (0 crate, 1 stack)"},
    };
    for (const auto& c : cases) {
        // Adds the row's description to a failure, which would otherwise not tell which case it
        // came from.
        SCOPED_TRACE(c.what);
        // Built anew for each case, so what one spoils cannot carry over into the next.
        LevelLayout layout = BossYard();
        c.spoil(layout);
        ExpectRefused(layout, c.message);
    }
}

}  // namespace
