#pragma once

#include "content/level_layout.h"
#include "content/zone_layout_problems.h"
#include "platform/path/spline_curve.h"

/// The problems of the layout's barrels, breakables and boss: values they cannot use, a boss level
/// without its boss (or a boss on a level without the flag), a boss that no zone's move brings within
/// its throw, and a hostage within a barrel's radius (a level's barrels are there to be shot). `path` is the level's curve, or null when the path itself cannot be used.
void AddBlastAndBossProblems(const LevelLayout& layout, const sb::SplineCurve* path, const LayoutProblemSink& problem);
