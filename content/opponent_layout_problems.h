#pragma once

#include "content/level_layout.h"
#include "content/zone_layout_problems.h"

/// The problems of the layout's enemies and hostages: a position that cannot be used, feet buried
/// in the ground, and an enemy out of reach of every zone's move (no slow motion reaches it and no
/// aim line sweeps over it, so the rules could never play it).
void AddOpponentProblems(const LevelLayout& layout, const LayoutProblemSink& problem);
