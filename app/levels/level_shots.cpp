#include "levels/level_shots.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/backend/offscreen/offscreen_target.h"
#include "platform/backend/offscreen/png_file.h"
#include "platform/backend/shared/frame_drawing.h"
#include "platform/scene/world.h"

LevelShots::LevelShots(std::string folder, sb::SurfaceSize size) : folder_(std::move(folder)), size_(size) {}
LevelShots::~LevelShots() = default;

std::string LevelShots::FileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d-shot.png", level);
    return name;
}

bool LevelShots::Open(std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(folder_, failed);
    if (failed) {
        error = "cannot make the folder '" + folder_ + "': " + failed.message();
        return false;
    }
    target_ = sb::OffscreenTarget::Open(size_, error);
    return target_ != nullptr;
}

AfterBotFrame LevelShots::AfterFrame() {
    return [this](sb::World& world, int level, std::optional<uint64_t> firstSlowmo) {
        if (firstSlowmo && world.FrameCount() == *firstSlowmo + kFramesAfterSlowmo && !taken_.count(level))
            Take(world, level);
    };
}

void LevelShots::Take(sb::World& world, int level) {
    taken_.insert(level);
    const std::string file = (std::filesystem::path(folder_) / FileName(level)).string();
    target_->Bind();
    std::string error;
    if (!sb::DrawWorldFrame(world, target_->Size()))
        error = "the renderer cannot start in the offscreen context";
    else
        sb::WritePng(file, size_.width, size_.height, target_->ReadPixels(), error);
    if (!error.empty()) errors_.push_back("level " + std::to_string(level) + ": " + error);
}

std::vector<std::string> LevelShots::Missing(const std::vector<LevelFacts>& levels) const {
    std::vector<std::string> missing = errors_;
    for (const LevelFacts& level : levels)
        if (!taken_.count(level.number))
            missing.push_back("no screenshot of level " + std::to_string(level.number) +
                              ": the bot's run saw no slow motion there");
    return missing;
}
