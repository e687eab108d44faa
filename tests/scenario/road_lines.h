#pragma once

// The road played as the headless runner plays it: the same event lines and hub lines, the same
// fixed frames and taps, and the result line it ends with. The caller sets up the run state first,
// as the runner does from its options.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "events/hub_event_lines.h"
#include "platform/headless/event_lines.h"
#include "scenario/road_fixture.h"

/// Everything the runner would print for one road run from the run state as it stands.
/// `afterFrame` sees the world after each frame.
inline std::string RoadRunnerOutput(sb::TapScript taps, const std::function<void(sb::World&)>& afterFrame = {}) {
    std::ostringstream out;
    {
        sb::LogCapture log;  // the teardown's lines come after the printer has gone
        sb::World world;
        sb::EventLines lines(world, out);
        lines.Attach();
        HubEventLines hubLines(lines);
        lines.SetAfterSceneLine([&](const sb::Scene&) { hubLines.NewAttempt(); });
        world.SetBuildList({{"road", BuildRoadScene}});
        world.LoadScene(0);
        sb::HeadlessRunner runner(world, std::move(taps));
        runner.RunFor(kRoadLevelSeconds, [&] {
            if (afterFrame) afterFrame(world);
            return false;
        });
        lines.Write(hubLines.ResultLine(sb::Prefs().GetInt(LevelManager::LevelKey)));
    }
    return out.str();
}

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}
