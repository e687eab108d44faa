// The headless runner: plays a scene without a window and prints what happens as JSON lines.
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "content/road_scene.h"
#include "demo_scene.h"
#include "events/hub_event_lines.h"
#include "level/game_run.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/headless/runner.h"
#include "platform/backend/headless/runner_options.h"
#include "platform/backend/platform.h"
#include "platform/core/random.h"
#include "platform/headless/event_lines.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/storage.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "utility/game_layers.h"

namespace {

std::map<std::string, sb::SceneBuilder> Scenes() { return {{"road", BuildRoadScene}, {"demo", BuildDemoScene}}; }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = sb::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "stillblade-headless: %s\n", error.c_str());
        std::fputs(sb::kRunnerUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    const auto scenes = Scenes();
    const auto scene = scenes.find(options->scene);
    if (scene == scenes.end()) {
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

    ResetGameRun();
    UseGameLayers();
    sb::StartPlatform();
    sb::UseHeadlessTaps(std::move(taps));
    sb::GlobalRandom().Seed(options->seed);
    sb::UsePrefs(options->prefs ? sb::MakeFileStorage(*options->prefs) : sb::MakePlatformStorage());
    sb::UseAnalyticsSink(sb::MakePlatformAnalyticsSink());
    if (options->level) sb::Prefs().SetInt("LevelKey", *options->level);

    sb::World world;
    sb::EventLines lines(world, std::cout);
    lines.Attach();
    HubEventLines hubLines(lines);
    world.SetBuildList({{scene->first, scene->second}});
    world.LoadScene(0);

    sb::RunFrameLoop(world, [left = sb::HeadlessRunner::FramesIn(options->seconds)]() mutable { return left-- > 0; });
    lines.Write(
        lines.Begin("result").Field("outcome", hubLines.Outcome()).Field("level", sb::Prefs().GetInt("LevelKey")));
    sb::StopPlatform();
    return 0;
}
