#pragma once

#include "platform/camera/virtual_camera.h"
#include "platform/scene/scene.h"
#include "player/player_controller.h"

/// The main camera (tagged "MainCamera", with the brain that moves it) and the player's follow
/// camera, which follows the player's `followTarget` from behind and above. Fills the player's
/// `cvm` and returns the follow camera (the level manager widens its lens on boss levels).
sb::VirtualCamera& BuildCamera(sb::Scene& scene, PlayerController& player);
