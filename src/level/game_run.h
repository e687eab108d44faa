#pragma once

/// Puts every value the game keeps for the whole process back to how a process starts, the engine's
/// first (sb::ResetEngineRun): the hub with no handler, no raise listener and GameOver false, the
/// player placed at the origin with a full blade budget, no player, level manager, menus, HUD or fade
/// registered, no kill count kept from a checkpoint and no level part done, no screen call filled in
/// and no screen listener, an empty key table for the checked preferences, and the camera shake at
/// rest (time 0, radius 0.7). The runner calls it before it sets up a run from its options, and every
/// test fixture that plays the game calls it before and after; a process-wide value added to the game
/// joins it here, in the change that adds it.
void ResetGameRun();
