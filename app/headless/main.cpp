// The headless runner: plays a scene without a window and prints what happens as JSON lines.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/headless/runner.h"
#include "platform/backend/headless/runner_options.h"
#if STILLBLADE_OFFSCREEN
#include "platform/backend/offscreen/frame_shots.h"
#endif
#include "platform/backend/platform.h"
#include "platform/prefs/storage.h"
#include "shared/game_session.h"

// Exit codes: 0 after a full run or when only the usage was wanted, 2 for arguments or a scene it
// cannot use, 1 when screenshots were asked for and could not all be made.
int main(int argc, char** argv) {
    std::string error;
    const auto options = sb::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        // No options together with an empty error means that nothing was wrong, so the usage goes
        // to stdout with code 0. A real error goes to stderr, which keeps stdout free for the JSON
        // lines.
        if (!error.empty()) std::fprintf(stderr, "stillblade-headless: %s\n", error.c_str());
        std::fputs(sb::kRunnerUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    const auto scenes = GameScenes();
    if (!scenes.count(options->scene)) {
        std::string names;
        for (const auto& [name, builder] : scenes) names += (names.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "stillblade-headless: no scene named '%s' (there is: %s)\n", options->scene.c_str(),
                     names.c_str());
        return 2;
    }

    sb::TapScript taps;
    // A tap script from the options replaces the default tap, while the presses below are added to
    // whichever script was chosen. A road run without the bot and with one press therefore has two
    // taps.
    if (options->taps) {
        taps = *options->taps;
    } else if (options->scene == "road" && !options->bot) {
        taps = sb::TapScript::AtSeconds({0.5});  // the first tap starts the run (the bot makes its own)
    } else if (options->scene == "demo") {
        taps = sb::TapScript::AtSeconds({1.0});  // so that a first run shows a slow-motion moment
    }
    for (const sb::TapScript::Tap& press : options->presses) taps.Add(press);

#if STILLBLADE_OFFSCREEN
    // Only a run that asks for screenshots makes a GL context.
    std::unique_ptr<sb::OffscreenTarget> target;
    // Declared after the target it is built on, so that it is destroyed first.
    std::unique_ptr<sb::FrameShots> shots;
    if (!options->shots.empty()) {
        target = sb::OffscreenTarget::Open(options->size, error);
        if (!target) {
            std::fprintf(stderr, "stillblade-headless: --shot: %s\n", error.c_str());
            return 1;
        }
        shots = std::make_unique<sb::FrameShots>(options->shots, *target);
    }
#else
    if (!options->shots.empty()) {
        std::fputs("stillblade-headless: --shot: this build draws no offscreen frames (it has no EGL)\n", stderr);
        return 1;
    }
#endif

    ResetForGameRun();
    sb::StartPlatform({.surface = options->size});
    sb::UseHeadlessTaps(std::move(taps));
    GameSession session({.scene = options->scene,
                         .level = options->level,
                         .seed = options->seed,
                         .storage = options->prefs ? sb::MakeFileStorage(*options->prefs) : nullptr,
                         .bot = {.play = options->bot, .miss = options->botMiss.value_or(0)},
                         .levels = options->levels},
                        std::cout);
    sb::World& world = session.World();

    bool shotFailed = false;
    // With 2 frames left the answers are true, true, false, so exactly two frames run. The shot
    // check stands ahead of the count because that third question is the only chance to draw the
    // second frame.
    sb::RunFrameLoop(world, [&, left = sb::HeadlessRunner::FramesIn(options->seconds)]() mutable {
#if STILLBLADE_OFFSCREEN
        // Asked before each frame, so the frame just run is the one to draw.
        if (shots && !shots->AfterFrame(world, error)) {
            shotFailed = true;
            return false;
        }
#endif
        return left-- > 0;
    });
#if STILLBLADE_OFFSCREEN
    // A shot still pending here names a frame the run never reached, such as frame 200 of a run of
    // 120. An earlier failure keeps its own message.
    if (!shotFailed && shots && !shots->Pending().empty()) {
        error = "frame " + std::to_string(shots->Pending().front().frame) + " comes after the run's last frame, " +
                std::to_string(world.FrameCount()) + " (see --seconds)";
        shotFailed = true;
    }
#endif
    // The result is written even when a shot failed; the failure only changes the exit code.
    session.WriteResult();
    sb::StopPlatform();
    if (shotFailed) {
        std::fprintf(stderr, "stillblade-headless: --shot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
