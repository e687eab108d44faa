#pragma once

#include "content/level_layout.h"
#include "opponents/boss_controller.h"
#include "platform/scene/scene.h"

/// The boss of `layout` under `parent`: a root tagged "Enemy" on the layer "Enemy" with its kinematic
/// body, the trigger capsule through which blades reach it and the controller; below it a figure
/// half as big again as the player's, its hips the ragdoll, with the animator and the relay of its
/// clips on the model, a head volume on layer 2, the throwing hand with its weapon and blade
/// template ("EnemyBullet", spent at the player), the spawn point before its chest, the blood, the
/// head-shot label and its voice.
BossController& BuildBoss(sb::Scene& scene, sb::SceneObject* parent, const BossLayout& layout);
