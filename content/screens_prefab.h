#pragma once

#include "platform/scene/scene.h"

/// The game's screens on one portrait canvas: the home screen with its progress strip, the HUD,
/// and the level-failed and level-complete screens.
void BuildScreens(sb::Scene& scene);
