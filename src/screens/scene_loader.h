#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "screens/build_scene_info.h"

namespace Ozmir::Scripts {

/// Settings that map level numbers to scenes of the build list and load a level's scene beside a
/// base scene. Level 1 is build index LevelStart + 1; from LevelLoopStartNo on, the levels cycle
/// through the rest of the list. The game's own flow reloads its one scene and does not use it.
class SceneLoader {
public:
    /// A key text kept for the level's name; nothing stores a value under it.
    static constexpr const char* Curr_Level_Name = "Curr_Level_Name";

    /// Build-list offset of the level scenes.
    int LevelStart = 0;
    /// The first level number that takes part in the cycle; lower ones play their own scene once.
    int LevelLoopStartNo = 1;
    /// The build list: entry k describes build index k.
    std::vector<BuildSceneInfo> activeBuildScene;

    /// Starts LoadScene on `caller` (it runs as long as `caller` does) and returns at once;
    /// `callback` runs when the level is loaded.
    void LoadLevel(sb::Component& caller, std::function<void()> callback, int levelLoad = -1, int unloadScene = -1);

    /// The routine: loads the scene of level `levelLoad` (below 1 counts as 1) additively, first
    /// unloading the scene of level `unloadScene` when that is above 0 and loaded. A target that is
    /// loaded already is unloaded and loaded again without waiting, and `postLoad` runs in the same
    /// frame; otherwise `postLoad` runs once the load has finished. A list that leaves no level scene
    /// to cycle through (entries − LevelStart − LevelLoopStartNo not above 0), or a target or unload
    /// index outside the list, is refused with a log line: nothing loads and `postLoad` never runs.
    /// The settings are read before the first wait, so the loader need not outlive the routine.
    sb::Routine LoadScene(sb::Component& caller, std::function<void()> postLoad, int levelLoad = -1,
                          int unloadScene = -1);

    /// The build index of level `level` (below 1 counts as 1), or nothing (logged) when the list
    /// cannot give one.
    std::optional<int> BuildIndexOfLevel(int level) const;

    /// The file name of `path` without its folders and extension: Scenes/Base.scene gives Base.
    static std::string NameFromPath(std::string_view path);

    /// True when the scene of entry `sceneIndex` is loaded now, found by name; an index outside
    /// the list answers false with a log line.
    bool IsSceneFound(int sceneIndex) const;

    /// A start-up hook runs it once in each world, before its first scene.
    static void OnBeforeSceneLoad();
};

}  // namespace Ozmir::Scripts
