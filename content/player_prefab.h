#pragma once

#include "platform/scene/scene.h"
#include "player/player_controller.h"

/// What a scene may choose about its player.
struct PlayerSetup {
    /// Running speed along the path, world units per second of game time.
    float runSpeed = 7;
};

/// The player: a root with its kinematic body, its "Player" trigger, the path follower (stopped,
/// joining the path where the player stands) and the controller; below it the figure with its
/// animation machine, the relay of its clips' events and its ragdoll, the two hands with their aim
/// lines, the swords, the effects and the follow point. Every reference of the controller is filled
/// but `cvm`, which the camera prefab gives it.
PlayerController& BuildPlayer(sb::Scene& scene, const PlayerSetup& setup = {});
