// The headless runner: plays a scene without a window and prints what happens as JSON lines.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/road_scene.h"
#include "demo_scene.h"
#include "events/hub_event_lines.h"
#include "platform/core/random.h"
#include "platform/headless/event_lines.h"
#include "platform/headless/runner.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/storage.h"
#include "platform/scene/world.h"

namespace {

const char* kUsage =
    "usage: stillblade-headless [--scene NAME] [--level N] [--taps FILE] [--seed N] [--prefs FILE] [--seconds S]\n"
    "  --scene NAME   the scene to play: road (default), demo\n"
    "  --level N      the stored level number to start with (1 or more)\n"
    "  --taps FILE    scripted taps, one a line: a real time in seconds, or 'frame N'\n"
    "  --seed N       seed of the random source (default 1)\n"
    "  --prefs FILE   start from, and save to, this preference file (default: in memory)\n"
    "  --seconds S    stop after S seconds of real time (default 10)\n";

struct Options {
    std::string scene = "road";
    std::optional<int> level;
    std::optional<std::string> taps;
    uint32_t seed = 1;
    std::optional<std::string> prefs;
    double seconds = 10;
};

std::optional<long long> Integer(const std::string& text) {
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return std::nullopt;
    return value;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            error.clear();
            return std::nullopt;
        }
        std::string value;
        if (const size_t equals = flag.find('='); flag.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = flag.substr(equals + 1);  // --seconds=10
            flag.resize(equals);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = flag + " needs a value";
            return std::nullopt;
        }
        if (flag == "--scene") {
            options.scene = value;
        } else if (flag == "--level") {
            const auto n = Integer(value);
            if (!n || *n < 1 || *n > 1000000) return error = "--level must be a whole number from 1", std::nullopt;
            options.level = static_cast<int>(*n);
        } else if (flag == "--taps") {
            options.taps = value;
        } else if (flag == "--seed") {
            const auto n = Integer(value);
            if (!n || *n < 0 || *n > 0xffffffffLL) return error = "--seed must be a whole number from 0 to 4294967295", std::nullopt;
            options.seed = static_cast<uint32_t>(*n);
        } else if (flag == "--prefs") {
            // The store sets aside a file it cannot read: a folder or a device named by mistake must
            // never be moved.
            std::error_code ec;
            const auto found = std::filesystem::status(value, ec);
            if (value.empty() || (std::filesystem::exists(found) && !std::filesystem::is_regular_file(found)))
                return error = "--prefs needs a preference file, and '" + value + "' is not one", std::nullopt;
            options.prefs = value;
        } else if (flag == "--seconds") {
            char* end = nullptr;
            const double s = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(s > 0) || s > 86400)
                return error = "--seconds must be a number of seconds above 0 (at most a day)", std::nullopt;
            options.seconds = s;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    return options;
}

std::map<std::string, sb::SceneBuilder> Scenes() { return {{"road", BuildRoadScene}, {"demo", BuildDemoScene}}; }

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Parse(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "stillblade-headless: %s\n", error.c_str());
        std::fputs(kUsage, error.empty() ? stdout : stderr);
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
        std::ifstream file(*options->taps, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "stillblade-headless: cannot read the taps file %s\n", options->taps->c_str());
            return 2;
        }
        std::stringstream text;
        text << file.rdbuf();
        auto parsed = sb::TapScript::Parse(text.str(), *options->taps, error);
        if (!parsed) {
            std::fprintf(stderr, "stillblade-headless: %s\n", error.c_str());
            return 2;
        }
        taps = std::move(*parsed);
    } else if (options->scene == "road") {
        taps = sb::TapScript::AtSeconds({0.5});  // the first tap starts the run
    } else if (options->scene == "demo") {
        taps = sb::TapScript::AtSeconds({1.0});  // so that a first run shows a slow-motion moment
    }

    sb::GlobalRandom().Seed(options->seed);
    sb::UsePrefs(options->prefs ? sb::MakeFileStorage(*options->prefs) : nullptr);
    if (options->level) sb::Prefs().SetInt("LevelKey", *options->level);

    sb::World world;
    sb::EventLines lines(world, std::cout);
    lines.Attach();
    HubEventLines hubLines(lines);
    world.SetBuildList({{scene->first, scene->second}});
    world.LoadScene(0);

    sb::HeadlessRunner runner(world, std::move(taps));
    runner.RunFor(options->seconds);
    lines.Write(lines.Begin("result").Field("outcome", hubLines.Outcome()).Field("level", sb::Prefs().GetInt("LevelKey")));
    return 0;
}
