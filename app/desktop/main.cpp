// stillblade: the game in a desktop window. Without a display it hands the same run to the
// headless runner beside it.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/backend/desktop/desktop_options.h"
#include "platform/backend/desktop/desktop_platform.h"
#include "platform/backend/desktop/frame_pacer.h"
#include "platform/backend/platform.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/storage.h"
#include "shared/game_session.h"

namespace {

// Replaces this process with the headless runner that sits beside the program; returns only when
// it could not be started.
int RunHeadless(const sb::DesktopOptions& options) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto runner = (ec ? std::filesystem::path(".") : self.parent_path()) / "stillblade-headless";
    std::vector<std::string> words{runner.string()};
    for (const auto& word : sb::HeadlessArguments(options)) words.push_back(word);
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    execv(runner.c_str(), argv.data());
    std::fprintf(stderr, "stillblade: could not start %s either\n", runner.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = sb::ParseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        if (!error.empty()) std::fprintf(stderr, "stillblade: %s\n", error.c_str());
        std::fputs(sb::kDesktopUsage, error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    if (!GameScenes().count(options->scene)) {
        std::fprintf(stderr, "stillblade: no scene named '%s'\n", options->scene.c_str());
        return 2;
    }

    ResetForGameRun();
    bool windowed = false;
    std::string why = "no window";
    {
        // The one line a player sees here says what happens next, with the platform's reason in it.
        sb::LogCapture log;
        windowed = sb::StartPlatform({.surface = options->size, .title = "Stillblade"});
        if (!log.Lines().empty()) why = log.Lines().back();
    }
    if (!windowed) {
        sb::StopPlatform();
        std::fprintf(stderr, "stillblade: %s, playing headless instead\n", why.c_str());
        return RunHeadless(*options);
    }
    if (options->taps) sb::UseDesktopTaps(*options->taps);
    GameSession session({.scene = options->scene,
                         .level = options->level,
                         .storage = options->prefs ? sb::MakeFileStorage(*options->prefs) : nullptr,
                         .speaker = true,
                         .bot = {.play = options->bot, .miss = options->botMiss.value_or(0)},
                         .levels = options->levels},
                        std::cout);

    const double endAt = options->seconds ? sb::PlatformSeconds() + *options->seconds : -1;
    sb::RunFrameLoop(session.World(),
                     [&] { return !sb::PlatformWantsToQuit() && (endAt < 0 || sb::PlatformSeconds() < endAt); });
    // Quitting saves first: whatever the run changed is on disk before the window goes.
    sb::Prefs().Save();
    session.WriteResult();
    sb::StopPlatform();
    return 0;
}
