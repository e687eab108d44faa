#pragma once

#include <vector>

#include "content/level_layout.h"

/// The three short levels of the road scene: a day level, a night level and a boss level, each
/// starting at the origin with two checkpoints, the second the last. Between them they show a
/// plain run, a slide and a look-up run, ordinary jumps and a dash jump.
std::vector<LevelLayout> RoadLayouts();
