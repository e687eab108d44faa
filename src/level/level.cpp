/*
 * On start, connects the level to the player's walker and the HUD.
 */
#include "level/level.h"

#include "player/player_controller.h"
#include "screens/screen_calls.h"

void Level::OnStart() {
    PlayerController* player = PlayerController::Instance.Get();
    if (missing_.Have(player != nullptr, *this, "PlayerController") &&
        missing_.Have(static_cast<bool>(startSpline), *this, "startSpline")) {
        if (player->splineWalker)
            player->splineWalker->path = startSpline;
        else
            missing_.Report(*this, "splineWalker", "PlayerController has no splineWalker to take startSpline");
    }
    // Outside the checks above, so the count is set even when the path could not be handed over.
    ScreenCalls::SetLevelDotCount(segment);
}
