#pragma once

/// The tags the game's objects carry, as the components that meet them compare them.
namespace GameTags {
/// The player's root: the zones and the checkpoints answer only its trigger.
inline constexpr const char* kPlayer = "Player";
/// What kills on the player's side: the thrown blades and the dash sword.
inline constexpr const char* kBullet = "Bullet";
/// An enemy's body, where the player's blades are spent.
inline constexpr const char* kEnemy = "Enemy";
/// The blades that kill the player.
inline constexpr const char* kEnemyBullet = "EnemyBullet";
/// A hand's aim line, which the enemies recognise as it sweeps across them.
inline constexpr const char* kLine = "Line";
}  // namespace GameTags
