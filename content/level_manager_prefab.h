#pragma once

#include <vector>

#include "content/game_materials.h"
#include "level/level.h"
#include "level/level_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/scene.h"

/// What the level manager is given by the scene around it.
struct LevelManagerSetup {
    /// Every level in play order (a refused one in its place, from BuildRefusedLevel); a null entry is
    /// left out.
    std::vector<Level*> levels;
    /// The player's follow camera, widened on boss levels.
    sb::VirtualCamera* camera = nullptr;
    /// The shared materials the levels' ground and the enemies are drawn with.
    GameMaterials materials;
};

/// The level manager with its levels, camera and materials, the day and night ground colours,
/// the four enemy skins, and the sky of each look as its day and night objects (the sun shown,
/// the moon and stars waiting for a night level).
LevelManager& BuildLevelManager(sb::Scene& scene, const LevelManagerSetup& setup);
