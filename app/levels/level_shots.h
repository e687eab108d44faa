#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "levels/level_runs.h"
#include "platform/backend/platform.h"

namespace sb {
class OffscreenTarget;
}

/// A screenshot of each level's first slow motion during the bot's run, drawn offscreen as the
/// runner's --shot draws, to FOLDER/level-01-shot.png and on.
class LevelShots {
public:
    /// Frames after the first slow-motion start that the picture is taken: half a second of real
    /// time, when the jump is under way and the aim line is out.
    static constexpr uint64_t kFramesAfterSlowmo = 30;

    explicit LevelShots(std::string folder, sb::SurfaceSize size = {540, 960});
    ~LevelShots();

    /// Makes the folder and the GL context; false, with `error` saying why, when either cannot be.
    bool Open(std::string& error);
    /// What the bot's run calls after each frame.
    AfterBotFrame AfterFrame();
    /// A line for each level of `levels` without its picture, saying why.
    std::vector<std::string> Missing(const std::vector<LevelFacts>& levels) const;

    static std::string FileName(int level);

private:
    void Take(sb::World& world, int level);

    std::string folder_;
    sb::SurfaceSize size_;
    std::unique_ptr<sb::OffscreenTarget> target_;
    std::set<int> taken_;
    std::vector<std::string> errors_;
};
