#pragma once

#include <string>
#include <vector>

#include "platform/path/spline_path.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"

class CheckPoint;

/// The root of one level's sub-tree: the path the run starts on, how many parts the level has, and
/// its look. On its first frame (it runs only once chosen) it hands its path to the player and its
/// number of parts to the HUD.
class Level : public sb::ComponentOf<Level> {
public:
    sb::Ref<sb::SplinePath> startSpline;
    /// Level parts; the level is complete when this many are done.
    int segment = 2;
    bool isNightLevel = false;
    bool isBossLevel = false;
    /// The level's checkpoints, collected when it is chosen.
    std::vector<sb::Ref<CheckPoint>> checkPoints;
    /// Why the level cannot be played, one line each (its file's problems): a refused level keeps
    /// its place in the list, holds nothing else and is never woken.
    std::vector<std::string> refusal;

    void OnStart() override;

private:
    sb::MissingReferences missing_;
};
