#pragma once

#include "content/level_layout.h"
#include "content/zone_layout_problems.h"
#include "platform/path/spline_curve.h"

/// How wide the road is laid along the path: the runner's way, which no dressing may stand on.
inline constexpr float kRoadWidth = 2.4f;

/// A dressing's scale, from the smallest to the biggest that still reads as the piece it is.
inline constexpr float kSmallestDressing = 0.25f;
inline constexpr float kBiggestDressing = 4;

/// The fastest a spinning blade turns, in degrees a second either way: 12 degrees a frame at 60
/// frames a second, under half the spacing of its 12 teeth (30), so the eye still sees it turn forward.
inline constexpr float kFastestBlade = 720;

/// The longest a pop-in waits after its level wakes, in seconds: no level runs longer.
inline constexpr float kLongestPopInDelay = 60;

/// The most night lights a level may place: the renderer lights with four point lights, and a
/// fifth lamp's glow would light nothing around it.
inline constexpr int kMostNightLights = 4;

/// The problems of the layout's dressing ("dressing 3: ..."): values a piece cannot use, a shape
/// its kind does not have, more than one backdrop or more night lights than are lit, and a spinning
/// blade, pop-in or lamp standing on the road, where it would hide the runner. `path` is the
/// level's curve, or null when the path itself cannot be used.
void AddDressingProblems(const LevelLayout& layout, const sb::SplineCurve* path, const LayoutProblemSink& problem);
