/*
 * Clears the static state that would otherwise carry over from one run to the next in the same
 * process, by plain assignment or through the owner's own reset call.
 */
#include "level/game_run.h"

#include "events/event_controller.h"
#include "level/level_manager.h"
#include "platform/run/engine_run.h"
#include "player/player_controller.h"
#include "player/weapon_controller.h"
#include "screens/fade.h"
#include "screens/in_game_ui.h"
#include "screens/screen_calls.h"
#include "screens/screen_changes.h"
#include "screens/ui_controller.h"
#include "services/encrypted_player_prefs.h"
#include "utility/camera_shake.h"

void ResetGameRun() {
    sb::ResetEngineRun();
    // This also empties the raise listener, so a HubEventLines has to be made after the reset to
    // hear the run.
    EventController::ResetHub();
    PlayerController::PlayerPos = {};
    PlayerController::Instance.Reset();
    WeaponController::StarLeft = WeaponController::kStarsAtStart;
    LevelManager::Instance.Reset();
    UIController::Instance.Reset();
    UIController::killedInLevel = 0;
    InGameUI::Instance.Reset();
    InGameUI::currentLevel = 0;
    ScreenCalls::Get() = {};
    ScreenChanges::SetListener({});
    Ozmir::Scripts::Fade::Instance.Reset();
    EncryptedPlayerPrefs::keys.clear();
    CameraShake::ResetShake();
}
