#include "content/road_layouts.h"

// An ordinary checkpoint's replay position lies a little past its trigger, so that a replay does not
// count that part again; the last checkpoint's is the end of the path. Each level has an ordinary
// jump and a run zone; each zone's end lies ahead of it and short of the next checkpoint, so that
// the player rejoins the path before running into it, and no zone starts while the one before it
// still has waits to run. An aim angle below 0 points at the ground ahead, above 0 at what stands
// higher.
std::vector<LevelLayout> RoadLayouts() {
    return {
        {.name = "meadow",
         .path = {{0, 0, 0}, {0, 0, 12}, {3, 0, 24}, {8, 0, 34}, {9, 0, 46}},
         .segment = 2,
         .checkpoints = {{{3, 0, 24}, {3.9f, 0, 25.8f}}, {{9, 0, 46}, {9, 0, 46}, true}},
         // The camera's shift is the run's: it comes back only after the level's last zone.
         .jumpZones = {{.position = {5.5f, 0, 29},
                        .end = {8.4f, 0, 37},
                        .settings = {.aimRotationStart = 10, .aimRotationEnd = -25, .aimRotationDuration = 1.5f}}},
         .runZones = {{.position = {8.7f, 0, 39.5f},
                       .end = {9, 0, 44.5f},
                       .settings = {.followTargetOffset = {0.5f, 0.5f}}}},
         // Three wait in ambush beyond the jump and throw as the level ends, unless the jump's blades
         // find them first. The one just past the path's end throws as the run's slow motion ends; it
         // stands near enough that a blade thrown early in that slow motion reaches it first.
         .enemies =
             {{.position = {12.4f, 0, 40.6f}, .pose = EnemyPose::Rope, .delayBasedThrow = true, .fireDelay = 3.2f},
              {.position = {12.2f, 0, 45.3f}, .delayBasedThrow = true, .fireDelay = 3.2f},
              {.position = {13.7f, 0, 46}, .delayBasedThrow = true, .fireDelay = 3.2f},
              {.position = {9.1f, 0, 47.5f}, .delayBasedThrow = true}},
         // A crate beside the first straight and a stack of boxes before the jump.
         .breakables = {{.position = {-2, 0, 8}}, {.position = {5.5f, 0, 21}, .kind = BreakableKind::Stack}}},
        {.name = "night_road",
         .path = {{0, 0, 0}, {-2, 0, 12}, {-6, 0, 22}, {-6, 0, 34}, {-2, 0, 44}},
         .segment = 2,
         .night = true,
         .checkpoints = {{{-6, 0, 22}, {-6, 0, 24}}, {{-2, 0, 44}, {-2, 0, 44}, true}},
         // A slide, then a long jump with both hands.
         .jumpZones = {{.position = {-6, 0, 28},
                        .end = {-5, 0, 38},
                        .settings = {.jumpPower = 3.5f,
                                     .aimRotationStart = 5,
                                     .aimRotationEnd = -20,
                                     .aimRotationDuration = 1.8f,
                                     .enableDualWeapon = true}}},
         .runZones = {{.position = {-1.2f, 0, 7},
                       .end = {-2.9f, 0, 15},
                       .settings = {.runType = RunType::Slide,
                                    .aimRotationStart = 0,
                                    .aimRotationEnd = -10,
                                    .aimRotationDuration = 1}}},
         // A group beyond the long jump with a hostage beside it; the one whose death ends the slow
         // motion hangs in front.
         .enemies = {{.position = {-5.7f, 0, 46.3f}, .pose = EnemyPose::Rope, .sendUnFreezeEvent = true},
                     {.position = {-7, 0, 49.5f}, .pose = EnemyPose::Balloon},
                     {.position = {-2.2f, 0, 49.5f}}},
         .hostages = {{.position = {-9.5f, 0, 47.5f}}},
         // A barrel behind the group whose blast reaches the two at the back and spares the hostage.
         .barrels = {{.position = {-3, 0, 51.5f}, .radius = 4.6f}}},
        {.name = "boss_yard",
         .path = {{0, 0, 0}, {0, 0, 14}, {0, 0, 28}, {0, 0, 40}},
         .segment = 2,
         .boss = true,
         .checkpoints = {{{0, 0, 20}, {0, 0, 22}}, {{0, 0, 40}, {0, 0, 40}, true}},
         // A dash jump to start: no spin, so that the aim stays on the ground it dives to; then a jump
         // and a run looking up at the boss across the yard. The run comes last: its hands go off 2 s
         // of game time after it starts, and would cut short a zone that started sooner.
         .jumpZones = {{.position = {0, 0, 5},
                        .end = {0, 0, 15},
                        .settings = {.rotateAmount = 0,
                                     .aimRotationStart = -15,
                                     .aimRotationEnd = -60,
                                     .aimRotationDuration = 1.5f,
                                     .enableDashJump = true}},
                       {.position = {0, 0, 24},
                        .end = {0, 0, 31},
                        .settings = {.aimRotationStart = 20, .aimRotationEnd = -10, .aimRotationDuration = 1.5f}}},
         .runZones = {{.position = {0, 0, 33},
                       .end = {0, 0, 38},
                       .settings = {.runType = RunType::LookUp,
                                    .aimRotationStart = 8,
                                    .aimRotationEnd = -4,
                                    .aimRotationDuration = 1.5f}}},
         // Two behind the boss in the yard ahead, where the run's aim line sweeps over them.
         .enemies = {{.position = {-1, 0, 45}, .pose = EnemyPose::Rope}, {.position = {1.5f, 0, 47}}},
         // A stack where the dash comes down, and a crate the sword cannot break.
         .breakables = {{.position = {1.8f, 0, 16}, .kind = BreakableKind::Stack},
                        {.position = {-2.2f, 0, 30}, .makeStatic = true}},
         // The boss stands past the path's end, facing the runner; it waits long enough before its
         // real throw that blades thrown early reach it first.
         .bossPlacement = BossLayout{.position = {0, 0, 44}, .fireDelay = 1.5f}},
    };
}
