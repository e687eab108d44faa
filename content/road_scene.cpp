#include "content/road_scene.h"

#include "content/audio_controller_prefab.h"
#include "content/camera_prefab.h"
#include "content/fade_prefab.h"
#include "content/level_files.h"
#include "content/level_manager_prefab.h"
#include "content/level_prefab.h"
#include "content/player_prefab.h"
#include "content/screens_prefab.h"
#include "platform/core/log.h"
#include "utility/game_layers.h"

void BuildRoadScene(sb::Scene& scene) {
    UseGameLayers();
    // Components wake by execution order (cameras, the fade at -100, the player at -60, the level
    // manager at -50, then the rest in the order they are made here), so the player is placed and the
    // level chosen before any level, checkpoint, screen or sound asks for them.
    BuildFade(scene);
    PlayerController& player = BuildPlayer(scene);

    LevelManagerSetup levels;
    levels.materials = MakeGameMaterials();
    for (const LevelFileRead& file : ReadLevelFiles()) {
        if (!file.Playable()) {
            for (const std::string& problem : file.problems) sb::Log("levels: " + problem);
            levels.levels.push_back(nullptr);
            continue;
        }
        levels.levels.push_back(BuildLevel(scene, file.layout, levels.materials.ground, levels.materials.enemy));
    }
    levels.camera = &BuildCamera(scene, player);
    BuildLevelManager(scene, levels);

    BuildAudioController(scene);
    BuildScreens(scene);
}
