#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

class EnemyController;

/// An enemy's throwing hand. It holds one blade, picked at random from its templates when the level
/// starts, and throws a copy of that same blade at the player's body once, when the enemy's throw
/// clip releases and the player is within reach. A throw slows every tween and delayed call of the
/// game to 0.4 of its rate until the player is hit.
class EnemyWeapon : public sb::ComponentOf<EnemyWeapon> {
public:
    /// The farthest the player's body may be for a throw to go.
    static constexpr float kThrowReach = 10;
    static constexpr float kThrowTweenSpeed = 0.4f;

    /// The blades this enemy may carry; each root carries a Bullet, a body and a box volume (off), and
    /// its first child the model with a TweenRotateAnim (off).
    std::vector<sb::Ref<sb::SceneObject>> weaponTemplates;
    /// Where the thrown blade appears; handed over by the enemy at its start.
    sb::Ref<sb::Transform> spawnPoint;
    /// Hidden when the weapon is made, never shown by it.
    sb::Ref<sb::Transform> aimLine;
    /// The hand bone, parent of the held blade; handed over by the enemy when it is made.
    sb::Ref<sb::Transform> throwPoint;
    sb::Ref<EnemyController> enemyController;
    bool hasThrow = false;
    /// The blade in the hand until the throw.
    sb::Ref<sb::SceneObject> starThrow;
    int weaponIndex = 0;

    /// The throw: nothing after the first, for a dead enemy or player, or with the player out of reach.
    void ThrowWeapon();

    void OnCreate() override;
    void OnStart() override;
    static void RegisterOperations(sb::OperationRegistrar<EnemyWeapon>& ops);
};
