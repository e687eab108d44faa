#include "content/road_layouts.h"

// An ordinary checkpoint's replay position lies a little past its trigger, so that a replay does not
// count that part again; the last checkpoint's is the end of the path.
std::vector<LevelLayout> RoadLayouts() {
    return {
        {.name = "meadow",
         .path = {{0, 0, 0}, {0, 0, 12}, {3, 0, 24}, {8, 0, 34}, {9, 0, 46}},
         .segment = 2,
         .checkpoints = {{{3, 0, 24}, {3.9f, 0, 25.8f}}, {{9, 0, 46}, {9, 0, 46}, true}}},
        {.name = "night_road",
         .path = {{0, 0, 0}, {-2, 0, 12}, {-6, 0, 22}, {-6, 0, 34}, {-2, 0, 44}},
         .segment = 2,
         .night = true,
         .checkpoints = {{{-6, 0, 22}, {-6, 0, 24}}, {{-2, 0, 44}, {-2, 0, 44}, true}}},
        {.name = "boss_yard",
         .path = {{0, 0, 0}, {0, 0, 14}, {0, 0, 28}, {0, 0, 40}},
         .segment = 2,
         .boss = true,
         .checkpoints = {{{0, 0, 20}, {0, 0, 22}}, {{0, 0, 40}, {0, 0, 40}, true}}},
    };
}
