// The game in a phone's browser: the page's canvas, touches, local storage and Web Audio. main
// returns at once; the browser runs the frames from then on.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/backend/platform.h"
#include "shared/game_session.h"

int main() {
    ResetForGameRun();
    if (!sb::StartPlatform()) {
        // The page shows why (its abort handler prints the last lines logged).
        std::fprintf(stderr, "stillblade: this page cannot be played (see the line above)\n");
        std::abort();
    }
    // Lives as long as the page: the browser's frames keep using it after main returns.
    static GameSession session({.speaker = true}, std::cout);
    sb::RunFrameLoop(session.World(), [] { return true; });
    return 0;
}
