#pragma once

/// The physics layers of the game, by number. UseGameLayers gives them their names ("Head",
/// "Ground", "Object", "Enemy") and says which pairs touch; the game asks for them by number.
namespace GameLayers {
inline constexpr int kDefault = 0;
/// Enemy and boss head volumes: the only layer the hands' head-shot ray sees, and one that queries
/// naming no layers leave out.
inline constexpr int kHead = 2;
/// What the player lands on and the dash ray hits.
inline constexpr int kGround = 8;
/// Breakables, reached by the barrel blast and the player's explosion.
inline constexpr int kObject = 9;
/// Enemy bodies, searched by the barrel blast.
inline constexpr int kEnemy = 10;
}  // namespace GameLayers

/// Names the game's layers and sets which pairs touch, once at start (the runner, and every scene
/// builder and test that plays the game's objects). Process-wide; calling it again is harmless.
void UseGameLayers();
