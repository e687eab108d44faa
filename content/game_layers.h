#pragma once

/// The physics layers of the game, by number. Code finds them by name ("Ground", "Object",
/// "Enemy"); the head layer is reached by number, as the hands' head-shot ray asks for layer 2.
namespace GameLayers {
inline constexpr int kDefault = 0;
/// Enemy and boss head volumes: the only layer the hands' head-shot ray sees.
inline constexpr int kHead = 2;
/// What the player lands on and the dash ray hits.
inline constexpr int kGround = 8;
/// Breakables, reached by the barrel blast and the player's explosion.
inline constexpr int kObject = 9;
/// Enemy bodies, searched by the barrel blast.
inline constexpr int kEnemy = 10;
}  // namespace GameLayers

/// Names the game's layers and sets which pairs touch. Process-wide; calling it again is harmless.
void UseGameLayers();
