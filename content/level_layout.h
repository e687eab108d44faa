#pragma once

#include <string>
#include <vector>

#include "platform/core/vec.h"

/// A checkpoint of a level layout.
struct CheckpointLayout {
    /// Where its trigger stands across the path (level space, at ground height).
    sb::Vec3 position;
    /// Where the player stands when a failure after this checkpoint reloads the scene.
    sb::Vec3 playerPosition;
    /// Ends the level's last part: hidden and silent.
    bool last = false;
};

/// One level as data: its path, its parts, its look and its checkpoints. Positions are in the
/// level's space, which is the world's (a level's root stays at the origin), with the ground at the
/// height of the path's lowest point. The path starts at the origin, where the player waits at the
/// start of the level.
struct LevelLayout {
    std::string name;
    /// Control points of the path the run starts on, in running order.
    std::vector<sb::Vec3> path;
    /// Level parts: the level is complete when this many checkpoints have been reached.
    int segment = 2;
    bool night = false;
    bool boss = false;
    std::vector<CheckpointLayout> checkpoints;
};

/// How far from the path a checkpoint or its player position may lie, and the path's start from the
/// origin: the player runs within this of the curve and must pass through the trigger; a first run
/// or a replay joins the path from there.
inline constexpr float kCheckpointReach = 3;

/// How far above the path a checkpoint may stand: its trigger rises from there, and the runner must
/// still pass through it.
inline constexpr float kCheckpointRise = 1;

/// How far along the path, at least, an ordinary checkpoint's player position lies ahead of the
/// checkpoint: a replay that started in or before its trigger would count that part a second time.
inline constexpr float kReplayClearance = 1;

/// How far from the origin, on each axis, a level's positions may lie; beyond it the numbers of
/// the path's measuring lose their precision long before they overflow.
inline constexpr float kLevelExtent = 10000;

/// Every problem of the layout, each a line that names the layout, the entry and what is wrong
/// ("level 'dunes', checkpoint 2: ..."); empty when the layout can be built.
std::vector<std::string> LayoutProblems(const LevelLayout& layout);
