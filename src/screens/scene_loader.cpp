/*
 * Maps a level number to an index in the build list and loads that scene beside those already
 * loaded. LoadLevel starts the routine LoadScene on the caller. The routine resolves its indices
 * through BuildIndexOfLevel before it touches the world, asks IsSceneFound what is loaded, and
 * ends by running the callback.
 */
#include "screens/scene_loader.h"

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/async_operation.h"
#include "platform/scene/scene.h"
#include "platform/scene/startup_hook.h"
#include "platform/scene/world.h"

namespace Ozmir::Scripts {

namespace {

const sb::StartupHook kBeforeSceneLoad([](sb::World&) { SceneLoader::OnBeforeSceneLoad(); });

void Refuse(const std::string& why) { sb::Log("SceneLoader: " + why); }

}  // namespace

void SceneLoader::OnBeforeSceneLoad() { sb::Log("Before Scene is loaded and game is running"); }

// The folders are cut before the dot is looked for, so a dot in a folder name does no harm. Only
// the last extension goes: a.b.scene gives a.b.
std::string SceneLoader::NameFromPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

bool SceneLoader::IsSceneFound(int sceneIndex) const {
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(activeBuildScene.size())) {
        Refuse("scene entry " + std::to_string(sceneIndex) + " is not in the list of " +
               std::to_string(activeBuildScene.size()));
        return false;
    }
    const std::string name = NameFromPath(activeBuildScene[sceneIndex].path);
    for (const auto& scene : sb::World::Current().LoadedScenes())
        if (scene->Name() == name) return true;
    return false;
}

std::optional<int> SceneLoader::BuildIndexOfLevel(int level) const {
    // Wide arithmetic: editor values far from the defaults must not overflow on the way.
    const int64_t count = static_cast<int64_t>(activeBuildScene.size());
    const int64_t start = LevelStart;
    const int64_t loopStart = LevelLoopStartNo;
    // How many indices the loop covers. With ten entries, LevelStart 0 and LevelLoopStartNo 1 it
    // is 9: level 9 gives 1 + 8 % 9 = 9, and level 10 gives 1 + 9 % 9 = 1.
    const int64_t cycle = count - start - loopStart;
    // This also keeps the % below from dividing by zero.
    if (cycle <= 0) {
        Refuse("a list of " + std::to_string(count) + " with LevelStart " + std::to_string(start) +
               " and LevelLoopStartNo " + std::to_string(loopStart) + " leaves no level to cycle through");
        return std::nullopt;
    }
    const int64_t number = level < 1 ? 1 : level;
    // C++'s % truncates: a level below the loop start goes back from it, to its own scene.
    const int64_t index = start + loopStart + (number - loopStart) % cycle;
    // The remainder stays below cycle, so the index can only miss on the low side: with LevelStart
    // -3, loop start 1 and ten entries, level 1 gives -2.
    if (index < 0 || index >= count) {
        Refuse("level " + std::to_string(number) + " maps to build index " + std::to_string(index) +
               ", outside the list of " + std::to_string(count));
        return std::nullopt;
    }
    return static_cast<int>(index);
}

void SceneLoader::LoadLevel(sb::Component& caller, std::function<void()> callback, int levelLoad, int unloadScene) {
    caller.StartRoutine(LoadScene(caller, std::move(callback), levelLoad, unloadScene));
}

sb::Routine SceneLoader::LoadScene(sb::Component& /*caller*/, std::function<void()> postLoad, int levelLoad,
                                   int unloadScene) {
    // Always in play mode here: there is no editor to load the base scene for.
    const std::optional<int> target = BuildIndexOfLevel(levelLoad);
    if (!target) co_return;
    std::optional<int> unload;
    if (unloadScene > 0) {
        // Resolved before anything is unloaded, so a bad unload number refuses the whole call and
        // leaves the world as it was.
        unload = BuildIndexOfLevel(unloadScene);
        if (!unload) co_return;
    }
    sb::World& world = sb::World::Current();
    if (unload && IsSceneFound(*unload)) world.UnloadScene(*unload);

    if (IsSceneFound(*target)) {
        world.UnloadScene(*target);
        world.LoadSceneAdditive(*target);
    } else {
        const std::shared_ptr<sb::AsyncOperation> load = world.LoadSceneAdditive(*target);
        // `this` is not read past this point: the settings may be gone by the time it resumes.
        co_await sb::WaitFor(load);
    }
    // The routine holds the callback by value, so it is still there after the wait.
    if (postLoad) postLoad();
    co_await sb::EndOfFrame();
}

}  // namespace Ozmir::Scripts
