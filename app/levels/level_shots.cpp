/*
 * Plays levels with the bot and saves one offscreen picture of each as a PNG. Open comes first,
 * because Take binds and reads the target that Open creates. TakeAll hands PlayBotOnLevel a
 * callback that is asked after each frame; it picks the moment, calls Take on the live world and
 * ends the run by returning false.
 */
#include "levels/level_shots.h"

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "levels/level_runs.h"
#include "platform/backend/offscreen/offscreen_target.h"
#include "platform/backend/offscreen/png_file.h"
#include "platform/backend/shared/frame_drawing.h"
#include "platform/scene/world.h"

LevelShots::LevelShots(std::string folder, sb::SurfaceSize size) : folder_(std::move(folder)), size_(size) {}
LevelShots::~LevelShots() = default;

// Pads to two digits: 7 gives level-07-shot.png, 123 gives level-123-shot.png.
std::string LevelShots::FileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d-shot.png", level);
    return name;
}

bool LevelShots::Open(std::string& error) {
    std::error_code failed;
    // A folder that already exists is no failure here.
    std::filesystem::create_directories(folder_, failed);
    if (failed) {
        error = "cannot make the folder '" + folder_ + "': " + failed.message();
        return false;
    }
    target_ = sb::OffscreenTarget::Open(size_, error);
    return target_ != nullptr;
}

std::vector<std::string> LevelShots::TakeAll(const std::vector<LevelFacts>& levels,
                                             const std::optional<std::string>& levelsFolder, std::ostream& out) {
    std::vector<std::string> missing;
    for (const LevelFacts& level : levels) {
        const std::string name = "level " + std::to_string(level.number) + ": ";
        if (!level.problems.empty()) {
            missing.push_back(name + "no screenshot, its file is refused: " + level.problems.front());
            continue;
        }
        const std::string file = (std::filesystem::path(folder_) / FileName(level.number)).string();
        // Holds nothing while the wanted frame has not come, an empty text once the picture is
        // written, and otherwise what went wrong.
        std::optional<std::string> problem;
        // 120 s at 60 frames a second is 7200 frames.
        const uint64_t lastFrame = static_cast<uint64_t>(kLongestWait * 60);
        PlayBotOnLevel(level, levelsFolder, [&](sb::World& world, std::optional<uint64_t> firstSlowmo) {
            // With slow motion starting at frame 100, the picture is taken at frame 130.
            if (firstSlowmo && world.FrameCount() == *firstSlowmo + kFramesAfterSlowmo) {
                problem = Take(world, file);
                return false;
            }
            return world.FrameCount() < lastFrame;
        });
        if (!problem)
            missing.push_back(name + "no screenshot: the bot saw no slow motion in " +
                              std::to_string(static_cast<int>(kLongestWait)) + " s");
        else if (!problem->empty())
            missing.push_back(name + *problem);
        else
            out << "wrote " << file << "\n";
    }
    return missing;
}

std::string LevelShots::Take(sb::World& world, const std::string& file) {
    // The target must be current before drawing, as ReadPixels below reads what was drawn into it.
    target_->Bind();
    if (!sb::DrawWorldFrame(world, target_->Size())) return "the renderer cannot start in the offscreen context";
    std::string error;
    sb::WritePng(file, size_.width, size_.height, target_->ReadPixels(), error);
    return error;
}
