#pragma once

// A scene of the game played headless, as the runner plays it: built by the content builders,
// loaded as build index 0 (so that a retry can reload it), driven by sb::HeadlessRunner with
// scripted taps. The run state is reset before and after (after the world has gone), and the hub's
// raises are noted by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/road_scene.h"
#include "events/event_controller.h"
#include "level/level_manager.h"
#include "platform/backend/headless/runner.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/path/spline_path.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"
#include "player/player_controller.h"
#include "player/weapon_controller.h"
#include "screens/screen_calls.h"
#include "support/fresh_game_run.h"

/// Real seconds that play any level of the road from its start through its zones (each jump and
/// run in slow motion) past its last checkpoint, with time to spare.
inline constexpr double kRoadLevelSeconds = 40;

/// The real seconds of a taps file in tests/scenario/golden_taps/ (lines of seconds; '#' lines are
/// comments), as RoadRun::Load takes them.
inline std::vector<double> GoldenTapSeconds(const std::string& file) {
    std::ifstream in(std::string(STILLBLADE_SOURCE_DIR) + "/tests/scenario/golden_taps/" + file);
    std::vector<double> seconds;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') seconds.push_back(std::stod(line));
    return seconds;
}

/// The taps that win level `level` (1 to 5) from its start: golden_taps/levelN.taps (level 1's
/// winning ones are level1_win.taps).
inline std::vector<double> WinningTaps(int level) {
    return GoldenTapSeconds(level == 1 ? "level1_win.taps" : "level" + std::to_string(level) + ".taps");
}

/// How far a point lies from the nearest point of a path.
inline float DistanceFromPath(const sb::SplinePath& path, sb::Vec3 at) {
    return sb::Distance(at, path.PointAt(path.NearestDistance(at)));
}

class RoadRun {
public:
    explicit RoadRun(sb::SceneBuilder builder = BuildRoadScene) {
        EventController::SetRaiseListener([this](std::string_view name, const sb::MessageArg& payload) {
            raised.push_back({std::string(name), payload});
        });
        world.SetBuildList({{"road", std::move(builder)}});
    }
    RoadRun(const RoadRun&) = delete;

    /// Loads the scene (again, for a retry) and runs its frames with taps at these real times,
    /// counted from now.
    void Load(const std::vector<double>& tapSeconds = {}) {
        world.LoadScene(0);
        std::vector<double> due;
        const double now = static_cast<double>(world.FrameCount()) * sb::HeadlessRunner::kFrameSeconds;
        for (double t : tapSeconds) due.push_back(now + t);
        runner.emplace(world, sb::TapScript::AtSeconds(due));
    }
    void RunFor(double seconds) { runner->RunFor(seconds); }
    /// Frames until `done`; false if `seconds` ran out first.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        bool met = false;
        runner->RunFor(seconds, [&] { return met = done(); });
        return met;
    }

    int Raised(std::string_view name) const {
        return static_cast<int>(
            std::count_if(raised.begin(), raised.end(), [&](const Raise& r) { return r.name == name; }));
    }

    PlayerController& Player() const { return *PlayerController::Instance; }
    LevelManager& Manager() const { return *LevelManager::Instance; }
    sb::Transform& PlayerRoot() const { return Player().GetTransform(); }

    struct Raise {
        std::string name;
        sb::MessageArg payload;
    };

    // Declared in this order so that the world goes first and its teardown is still captured, and
    // the run state is put back last.
    FreshGameRun fresh;
    std::vector<Raise> raised;
    sb::LogCapture log;
    sb::World world;
    std::optional<sb::HeadlessRunner> runner;
};
