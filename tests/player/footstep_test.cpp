// The footfalls of the running clip are heard and seen only on the ground: the running animation
// comes back a little before a jump's arc lands, and its footfalls must wait for the landing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/road_scene.h"
#include "events/hub_event_lines.h"
#include "level/level_manager.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/headless/event_lines.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "support/fresh_game_run.h"
#include "utility/game_layers.h"

namespace {

// The frame a line is stamped with, or -1 for a line without one.
long FrameOfLine(const std::string& line) {
    const size_t at = line.find("\"frame\":");
    return at == std::string::npos ? -1 : std::stol(line.substr(at + 8));
}

struct JumpFootfalls {
    long takeOff = -1;
    long landing = -1;
    std::vector<long> footsteps;  // heard between the two
};

// The road of `level` run from one start tap through its first jump's landing, as the runner
// prints it: the take-off's frame, the landing sound's, and every footstep between them.
JumpFootfalls FirstJumpOfLevel(int level) {
    FreshGameRun fresh;
    UseGameLayers();
    sb::Screen::SetSize(540, 960);
    sb::Prefs().SetInt(LevelManager::LevelKey, level);
    std::ostringstream out;
    {
        sb::LogCapture log;
        sb::World world;
        sb::EventLines lines(world, out);
        lines.Attach();
        HubEventLines hubLines(lines);
        lines.SetAfterSceneLine([&](const sb::Scene&) { hubLines.NewAttempt(); });
        world.SetBuildList({{"road", BuildRoadScene}});
        world.LoadScene(0);
        constexpr float kFrame = 1.0f / 60;
        for (int frame = 1; frame <= 60 * 30; ++frame) {
            if (frame == 30) world.Input().Press({270, 480});
            if (frame == 31) world.Input().Release({270, 480});
            world.Tick(kFrame);
        }
    }
    JumpFootfalls jump;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line) && jump.landing < 0;) {
        if (line.find("\"name\":\"OnPlayerJump\"") != std::string::npos && jump.takeOff < 0)
            jump.takeOff = FrameOfLine(line);
        if (jump.takeOff < 0) continue;
        if (line.find("\"source\":\"footstep\"") != std::string::npos) jump.footsteps.push_back(FrameOfLine(line));
        if (line.find("\"source\":\"landing\"") != std::string::npos) jump.landing = FrameOfLine(line);
    }
    return jump;
}

}  // namespace

TEST(PlayerFootsteps, NoFootstepIsHeardBetweenAJumpsTakeOffAndItsLanding) {
    // The dunes: the only level whose first jump no enemy can stop, so one start tap lands it.
    for (int level : {3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const JumpFootfalls jump = FirstJumpOfLevel(level);
        ASSERT_GE(jump.takeOff, 0) << "the first jump took off";
        ASSERT_GT(jump.landing, jump.takeOff) << "and landed";
        for (long frame : jump.footsteps)
            EXPECT_GE(frame, jump.landing) << "a footstep in the air, on frame " << frame << " of a jump from frame "
                                           << jump.takeOff << " landing on frame " << jump.landing;
    }
}
