#pragma once

#include <functional>
#include <string>

#include "content/level_layout.h"
#include "platform/path/spline_curve.h"

/// The problems of the layout's jump and run zones: values a zone cannot use, where a zone and its
/// `end` stand against the path, the ground, the checkpoints and the other zones, and how soon a
/// zone starts after the one before it. `path` is the level's curve, or null when the path itself
/// cannot be used (then only the values are checked).
void AddZoneProblems(const LevelLayout& layout, const sb::SplineCurve* path, const LayoutProblemSink& problem);
