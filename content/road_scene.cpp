#include "content/road_scene.h"

#include "content/audio_controller_prefab.h"
#include "content/camera_prefab.h"
#include "content/fade_prefab.h"
#include "content/level_files.h"
#include "content/level_manager_prefab.h"
#include "content/level_prefab.h"
#include "content/player_prefab.h"
#include "content/screens_prefab.h"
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
    // A file that cannot be played keeps its place, so the list and the strip's slots stay put; the
    // level manager says why when the stored level picks it.
    for (const LevelFileRead& file : ReadLevelFiles()) {
        Level* level =
            file.Playable() ? BuildLevel(scene, file.layout, levels.materials.ground, levels.materials.enemy) : nullptr;
        if (!level) {
            std::vector<std::string> refusal = file.problems;
            if (refusal.empty()) refusal.push_back(file.file + ": the level prefab refused it (see the lines above)");
            level = &BuildRefusedLevel(scene, file.file, std::move(refusal), file.layout.boss);
        }
        levels.levels.push_back(level);
    }
    levels.camera = &BuildCamera(scene, player);
    BuildLevelManager(scene, levels);

    BuildAudioController(scene);
    BuildScreens(scene);
}
