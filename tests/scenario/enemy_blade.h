#pragma once

// An enemy blade as the opponents will throw it: a small trigger tagged "EnemyBullet" with a body,
// flying at the player. Made beside the player in the running scene, it reaches the player's
// trigger at the next fixed step.

#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "utility/game_tags.h"

inline sb::SceneObject& ThrowEnemyBladeAt(sb::World& world, const PlayerController& player) {
    sb::SceneObject& blade = world.ActiveScene()->CreateObject("EnemyBlade");
    blade.SetTag(GameTags::kEnemyBullet);
    blade.GetTransform().SetPosition(player.model->Position() + sb::Vec3{0, 1.2f, 0.2f});
    auto& body = blade.AddComponent<sb::Body>();
    body.isKinematic = true;
    body.useGravity = false;
    body.velocity = {0, 0, -12};  // coming at the runner from ahead
    auto& volume = blade.AddComponent<sb::SphereVolume>();
    volume.isTrigger = true;
    volume.radius = 0.15f;
    return blade;
}
