#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/operations.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

class BossController;

/// The boss's throwing hand. At every release of the boss's throw clip it launches a projectile
/// from the boss's spawn point: at the player's body for a real throw, 25 or 30 degrees off that
/// line for a fake one. It throws again and again; the blade in the hand hides at each throw and
/// shows again 0.4 s of real time later.
class BossWeapon : public sb::ComponentOf<BossWeapon> {
public:
    /// The projectile; a copy of it is also the blade held in the hand. Its box volume is off in the
    /// template and switched on only on what is thrown.
    sb::Ref<sb::SceneObject> bulletTemplate;
    /// Hidden when the weapon is created.
    sb::Ref<sb::SceneObject> aimLine;
    /// Handed over by the boss before the first frame.
    sb::Ref<sb::Transform> spawnPoint;
    /// Handed over by the boss when it is created: the hand bone, parent of the held blade.
    sb::Ref<sb::Transform> weaponPoint;
    /// The sign of one of the two fake angles toward a player on the low-x side.
    int negDir = -1;
    bool enableWeapon = true;
    bool weaponOnline = false;
    /// The next throw is a fake; the boss's throw orders write it.
    bool fakeThrow = false;
    /// Throws are refused: a hit on the boss sets it until the next slow-motion start.
    bool dontThrow = false;
    /// Where ResetLocalPos puts the weapon; scene data gives it, if anything.
    sb::Vec3 initLocalPos;
    sb::Ref<BossController> bossController;
    /// The blade held in the hand, made before the first frame.
    sb::Ref<sb::SceneObject> starThrow;

    /// One throw, within 10 units of the player's body, while boss and player live.
    void ThrowWeapon();
    /// Shows or hides the aim line, while `enableWeapon` is set.
    void ActivateWeapon(bool enable);
    void ResetLocalPos();
    /// Does nothing; animation events may call it.
    void FireWeapon();

    void OnCreate() override;
    void OnStart() override;
    static void RegisterOperations(sb::OperationRegistrar<BossWeapon>& ops);

private:
    sb::MissingReferences missing_;
};
