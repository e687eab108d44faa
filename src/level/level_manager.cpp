#include "level/level_manager.h"

#include <string>

#include "events/event_controller.h"
#include "level/checkpoint.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"
#include "player/player_controller.h"
#include "screens/screen_calls.h"
#include "services/audio_controller.h"

sb::Ref<LevelManager> LevelManager::Instance;

namespace {

// The enemy skin changes every three list entries and cycles through this many skins, however many
// textures the list holds.
constexpr int kEntriesPerSkin = 3;
constexpr int kSkinCount = 4;

}  // namespace

void LevelManager::OnCreate() {
    sb::Clock& clock = GetWorld().Time();
    clock.SetTargetFrameRate(60);
    Instance = *this;
    clock.SetTimeScale(1);
    // An enemy blade that missed the player last attempt left the tween layer slowed; a new attempt
    // starts at full speed.
    sb::SetTweenSpeed(1);

    const int number = StoredLevelNumber();
    for (size_t e = 0; e < levels.size(); ++e) {
        if (missing_.Have(static_cast<bool>(levels[e]), *this, "levels entry " + std::to_string(e)))
            levels[e]->Owner().SetActive(false);
    }
    if (levels.empty()) {
        missing_.Report(*this, "levels", "no levels: no level is played");
        return;
    }

    const int count = static_cast<int>(levels.size());
    const int index = (number - 1) % count;
    Level* level = levels[static_cast<size_t>(index)].Get();
    if (!level) return;  // its missing entry was logged above; there is nothing to play
    if (!level->refusal.empty()) {
        for (const std::string& line : level->refusal) sb::Log(TypeName() + ": " + line);
        sb::Log(TypeName() + ": level " + std::to_string(number) + " could not be loaded; nothing is played");
        refusedLevel = *level;
        // Its taps would start a run with no level under it.
        if (PlayerController* player = PlayerController::Instance.Get()) player->SetEnabled(false);
        return;
    }

    level->Owner().SetActive(true);
    ApplyLook(*level);
    // Only the checkpoints active now belong to this attempt.
    for (CheckPoint* checkPoint : level->Owner().GetComponentsInChildren<CheckPoint>())
        level->checkPoints.emplace_back(checkPoint);
    EventController::OnEnable2DLightCalled(level->isNightLevel);
    currentLevel = *level;
    // The last level's completion muted the footsteps; this one is heard again.
    if (AudioController* audio = AudioController::Existing()) audio->RestoreFootStep();

    if (level->isBossLevel && missing_.Have(static_cast<bool>(cvm), *this, "cvm")) cvm->lens.fieldOfView += 7;
    ApplySkin(index);
}

void LevelManager::OnStart() { ScreenCalls::FadeOut(0.1f); }

int LevelManager::StoredLevelNumber() {
    sb::Preferences& prefs = sb::Prefs();
    if (!prefs.HasKey(LevelKey)) prefs.SetInt(LevelKey, 1);
    const int number = prefs.GetInt(LevelKey, 0);
    if (number >= 1) return number;
    // Only an edited preference file gets here; it is mended so that the next level follows from 1.
    const bool wholeNumber = prefs.GetInt(LevelKey, 1) == number;  // another kind reads as the default
    // Built from the left: GCC 12 warns falsely (-Wrestrict) on a literal put before a temporary string.
    sb::Log(TypeName() + " on '" + Owner().Name() + "': stored " + LevelKey +
            (wholeNumber ? std::string(" ").append(std::to_string(number)) + " is below 1" : " is not a whole number") +
            ": playing level 1");
    prefs.SetInt(LevelKey, 1);
    return 1;
}

void LevelManager::ApplyLook(const Level& level) {
    if (level.isNightLevel) {
        for (size_t e = 0; e < dayObjects.size(); ++e)
            if (missing_.Have(static_cast<bool>(dayObjects[e]), *this, "dayObjects entry " + std::to_string(e)))
                dayObjects[e]->SetActive(false);
        for (size_t e = 0; e < nightObjects.size(); ++e)
            if (missing_.Have(static_cast<bool>(nightObjects[e]), *this, "nightObjects entry " + std::to_string(e)))
                nightObjects[e]->SetActive(true);
    }
    if (missing_.Have(groundMat != nullptr, *this, "groundMat"))
        groundMat->color = level.isNightLevel ? nightGroundColor : dayGroundColor;
}

void LevelManager::ApplySkin(int index) {
    if (!missing_.Have(enemyMat != nullptr, *this, "enemyMat")) return;
    if (enemyTextures.size() < static_cast<size_t>(kSkinCount)) {
        missing_.Report(*this, "enemyTextures",
                        "enemyTextures holds " + std::to_string(enemyTextures.size()) +
                            " textures, 4 are needed: the enemy skin is left as it is");
        return;
    }
    enemyMat->mainTexture = enemyTextures[static_cast<size_t>((index / kEntriesPerSkin) % kSkinCount)];
}
