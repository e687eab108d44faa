// The game's run state put back around a fixture; see FreshEngineRun.
#pragma once

#include "level/game_run.h"

/// For the game's fixtures: the engine's half and the game's.
struct FreshGameRun {
    FreshGameRun() { ResetGameRun(); }
    ~FreshGameRun() { ResetGameRun(); }
    FreshGameRun(const FreshGameRun&) = delete;
};
