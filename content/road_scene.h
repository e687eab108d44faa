#pragma once

#include "platform/scene/scene.h"

/// A small playable scene of the game: the player, its camera, the level manager with three short
/// levels (a day level, a night level, a boss level; two checkpoints each, the second the last)
/// and the audio controller. The stored level number picks the level, as in the game.
void BuildRoadScene(sb::Scene& scene);
