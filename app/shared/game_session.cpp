#include "shared/game_session.h"

#include "content/road_scene.h"
#include "level/game_run.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/openal_device.h"
#include "platform/backend/platform.h"
#include "platform/core/random.h"
#include "platform/prefs/prefs.h"
#include "platform/services/analytics.h"
#include "shared/demo_scene.h"
#include "utility/game_layers.h"

std::map<std::string, sb::SceneBuilder> GameScenes() { return {{"road", BuildRoadScene}, {"demo", BuildDemoScene}}; }

void ResetForGameRun() {
    ResetGameRun();
    UseGameLayers();
}

GameSession::GameSession(SessionStart start, std::ostream& out) : lines_(world_, out), hubLines_(lines_) {
    sb::GlobalRandom().Seed(start.seed);
    sb::UsePrefs(start.storage ? std::move(start.storage) : sb::MakePlatformStorage());
    sb::UseAnalyticsSink(sb::MakePlatformAnalyticsSink());
    if (start.level) sb::Prefs().SetInt("LevelKey", *start.level);
    if (start.speaker) world_.System<sb::AudioMixer>().SetDevice(sb::OpenAudioOutput());
    lines_.Attach();
    const auto scenes = GameScenes();
    world_.SetBuildList({{start.scene, scenes.at(start.scene)}});
    world_.LoadScene(0);
}

void GameSession::WriteResult() {
    lines_.Write(
        lines_.Begin("result").Field("outcome", hubLines_.Outcome()).Field("level", sb::Prefs().GetInt("LevelKey")));
}
