#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "opponents/balloon_enemy.h"
#include "opponents/enemy_controller.h"
#include "opponents/hostage_controller.h"
#include "platform/path/spline_path.h"
#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

/// What a level may choose about one enemy; the rest is the prefab's.
struct EnemySetup {
    /// The root's name, which the log's lines about the enemy give.
    std::string name = "Enemy";
    EnemyPose pose = EnemyPose::Standing;
    bool delayBasedThrow = false;
    bool sendUnFreezeEvent = false;
    float fireDelay = 0.5f;
    /// The suit's shared material (the level manager's enemy skin); null: a plain colour.
    std::shared_ptr<sb::Material> skin = nullptr;
};

/// How high above its root a hanging enemy's rope or balloon holds it.
inline constexpr float kHangHeight = 2.5f;

/// The blades an enemy may carry, as spawn templates: each root tagged "EnemyBullet" with a
/// Bullet (spent at the player's volume), a body without gravity and a trigger box that is off;
/// its first child the model with a spin (off). The weapon switches both on for the throw.
std::vector<sb::Ref<sb::SceneObject>> BuildEnemyBladeTemplates(sb::Scene& scene);

/// An enemy at `position` (under `parent`, or at the root), facing `yaw` degrees: a root on the
/// layer "Enemy" tagged "Enemy" with a kinematic body, its trigger capsule and the controller; the
/// figure, whose hips are the ragdoll; the animator and the relay of its clips on the model; a head
/// volume on layer 2 with a body of its own (inactive until the enemy starts); the weapon in the
/// right hand with `blades`, its aim line and the spawn point; the head-shot label; blood. A balloon
/// enemy hangs under its rig (BalloonEnemy, the root returned is the enemy's), a rope enemy from
/// its rope, both kHangHeight up.
EnemyController& BuildEnemy(sb::Scene& scene, sb::SceneObject* parent, sb::Vec3 position, float yaw,
                            const EnemySetup& setup, const std::vector<sb::Ref<sb::SceneObject>>& blades);

/// A hostage at `position`, facing `yaw`: a root on the layer "Enemy" with a kinematic body, its
/// trigger capsule and the controller; three variants, each a figure in its own clothes with its
/// own animator and ragdoll; a help sign and two drops above it; blood.
HostageController& BuildHostage(sb::Scene& scene, sb::SceneObject* parent, sb::Vec3 position, float yaw,
                                std::string name = "Hostage");

/// The enemies and hostages of `layout` under a level's `root`, each facing the nearest point of
/// `path`, the enemies with the level's blades and in `skin`.
void BuildLevelOpponents(sb::Scene& scene, sb::SceneObject& root, const sb::SplinePath& path, const LevelLayout& layout,
                         const std::shared_ptr<sb::Material>& skin);
