// The headless runner: plays a scene without a window and prints what happens as JSON lines.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/headless/runner.h"
#include "platform/backend/headless/runner_options.h"
#include "platform/backend/platform.h"
#include "platform/prefs/storage.h"
#include "shared/game_session.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = sb::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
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
    if (options->taps) {
        taps = *options->taps;
    } else if (options->scene == "road") {
        taps = sb::TapScript::AtSeconds({0.5});  // the first tap starts the run
    } else if (options->scene == "demo") {
        taps = sb::TapScript::AtSeconds({1.0});  // so that a first run shows a slow-motion moment
    }

    ResetForGameRun();
    sb::StartPlatform();
    sb::UseHeadlessTaps(std::move(taps));
    GameSession session({.scene = options->scene,
                         .level = options->level,
                         .seed = options->seed,
                         .storage = options->prefs ? sb::MakeFileStorage(*options->prefs) : nullptr},
                        std::cout);

    sb::RunFrameLoop(session.World(),
                     [left = sb::HeadlessRunner::FramesIn(options->seconds)]() mutable { return left-- > 0; });
    session.WriteResult();
    sb::StopPlatform();
    return 0;
}
