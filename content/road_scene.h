#pragma once

#include "platform/scene/scene.h"

/// The game's scene: the fade, the player, its camera, the level manager with three short levels (a
/// day level, a night level, a boss level; two checkpoints each, the second the last), the audio
/// controller, the screens (home, HUD, results) and the analytics reports. The stored level number
/// picks the level, as in the game; a result screen's button reloads it.
void BuildRoadScene(sb::Scene& scene);
