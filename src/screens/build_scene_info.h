#pragma once

#include <string>
#include <utility>

namespace Ozmir::Scripts {

/// One scene of the build list as the scene loader knows it.
struct BuildSceneInfo {
    /// The scene's build index.
    int id = 0;
    /// The scene file's path in the project, "/" between folders, with its extension.
    std::string path;

    BuildSceneInfo() = default;
    BuildSceneInfo(int _id, std::string _path) : id(_id), path(std::move(_path)) {}
};

}  // namespace Ozmir::Scripts
