#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_table.h"
#include "platform/backend/platform.h"

namespace sb {
class OffscreenTarget;
class World;
}  // namespace sb

/// A screenshot of each level's first slow motion with the bot playing, drawn offscreen as the
/// runner's --shot draws, to FOLDER/level-01-shot.png and on. Each level is played alone from a
/// fresh store, so a level the bot cannot get past does not keep the later ones from their picture.
class LevelShots {
public:
    /// Frames after the first slow-motion start that the picture is taken: half a second of real
    /// time, when the move is under way and the aim line is out.
    static constexpr uint64_t kFramesAfterSlowmo = 30;
    /// How long a level may go without slow motion before it is given up, in real seconds.
    static constexpr double kLongestWait = 120;

    explicit LevelShots(std::string folder, sb::SurfaceSize size = {540, 960});
    ~LevelShots();

    /// Makes the folder and the GL context; false, with `error` saying why, when either cannot be.
    bool Open(std::string& error);
    /// Plays each level and takes its picture; prints a line for each file written on `out`, and
    /// returns a line for each level without its picture, saying why.
    std::vector<std::string> TakeAll(const std::vector<LevelFacts>& levels,
                                     const std::optional<std::string>& levelsFolder, std::ostream& out);

    static std::string FileName(int level);

private:
    /// Draws the world's frame and writes it; the problem, or empty.
    std::string Take(sb::World& world, const std::string& file);

    std::string folder_;
    sb::SurfaceSize size_;
    std::unique_ptr<sb::OffscreenTarget> target_;
};
