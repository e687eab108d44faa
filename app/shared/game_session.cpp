#include "shared/game_session.h"

#include "content/level_files.h"
#include "content/road_scene.h"
#include "level/game_run.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/openal_device.h"
#include "platform/backend/platform.h"
#include "platform/backend/shared/pointer_feed.h"
#include "platform/backend/shared/tap_feed.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/services/analytics.h"
#include "screens/screen_changes.h"
#include "shared/demo_scene.h"
#include "utility/game_layers.h"

std::map<std::string, sb::SceneBuilder> GameScenes() { return {{"road", BuildRoadScene}, {"demo", BuildDemoScene}}; }

void ResetForGameRun() {
    ResetGameRun();
    sb::SetTapPressListener({});
    // A run that stopped with a finger down (the bot's, say) must not leave it leading the next.
    sb::PointerTouches() = sb::TouchTracker{};
    UseLevelFolder(std::nullopt);
    UseGameLayers();
}

GameSession::GameSession(SessionStart start, std::ostream& out)
    : lines_(world_, out), hubLines_(lines_), bot_(world_, start.bot, start.seed) {
    sb::GlobalRandom().Seed(start.seed);
    sb::UsePrefs(start.storage ? std::move(start.storage) : sb::MakePlatformStorage());
    sb::UseAnalyticsSink(sb::MakePlatformAnalyticsSink());
    if (start.level) sb::Prefs().SetInt("LevelKey", *start.level);
    UseLevelFolder(start.levels);
    if (start.speaker) world_.System<sb::AudioMixer>().SetDevice(sb::OpenAudioOutput());
    lines_.Attach();
    lines_.SetAfterSceneLine([this](const sb::Scene&) {
        hubLines_.NewAttempt();
        bot_.NewScene();
    });
    ScreenChanges::SetListener([this](std::string_view screen, bool shown) {
        lines_.Write(lines_.Begin("screen").Field("name", screen).Field("shown", shown));
        bot_.ScreenChanged(screen, shown);
    });
    // A feed hears a press before its frame; the line waits for the frame, whose stamp it carries,
    // and comes before anything the press sets off (this hook is the frame's first).
    sb::SetTapPressListener([this](std::string_view name, bool found) {
        presses_.push_back({std::string(name), found});
    });
    world_.AddStageHook(sb::FrameStage::Input, [this] { WritePresses(); });
    // The bot looks at the frame as it ends, as a player looks at the screen, and its tap reaches
    // the pointer before the next frame, as a real one would.
    if (start.bot.play) world_.AddStageHook(sb::FrameStage::Render, [this] { bot_.AfterFrame(); });
    const auto scenes = GameScenes();
    world_.SetBuildList({{start.scene, scenes.at(start.scene)}});
    world_.LoadScene(0);
}

GameSession::~GameSession() {
    sb::SetTapPressListener({});
    ScreenChanges::SetListener({});
}

void GameSession::WritePresses() {
    for (const Press& press : presses_) {
        sb::JsonLine line = lines_.Begin("press");
        line.Field("name", press.name);
        if (!press.found) line.Field("found", false);
        lines_.Write(line);
    }
    presses_.clear();
}

void GameSession::WriteResult() { lines_.Write(hubLines_.ResultLine(sb::Prefs().GetInt("LevelKey"))); }
