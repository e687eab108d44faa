#pragma once

#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

/// One of the player's two throwing hands. While it is on (`weaponOnline`) its aim line shows and
/// taps throw from it.
class WeaponController : public sb::ComponentOf<WeaponController> {
public:
    /// The blade template; its root carries the projectile.
    sb::Ref<sb::SceneObject> bulletTemplate;
    /// Shown while the hand is on; its right axis is the aim.
    sb::Ref<sb::SceneObject> aimLine;
    /// Where blades appear.
    sb::Ref<sb::Transform> spawnPoint;
    /// The hand may be switched on at all; a hand without it keeps the state it has.
    bool enableWeapon = true;
    bool weaponOnline = false;
    /// The blade budget the player's hands share, for the whole run: how many blades the current
    /// sequence may still throw. kStarsAtStart when a run starts.
    static int StarLeft;
    static constexpr int kStarsAtStart = 6;
    /// The aim frozen by the last throw tap (world space).
    sb::Vec3 pastAimLineDir;
    /// Where `spawnPoint` was at the last throw tap.
    sb::Vec3 pastSpawnPoint;

    /// Switches the hand on or off, aim line with it; ignored while `enableWeapon` is false.
    void ActivateWeapon(bool enable);
    /// Back to the rest position taken before the first frame (undoes a slide's lowering).
    void ResetLocalPos();
    /// Throws one blade from `spawnPoint` along the aim frozen at the tap, spends a star, and marks
    /// a head volume that lies on the throw's line. Nothing while the hand is not enabled, the
    /// player is dead or no star is left.
    void FireWeapon();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// An unfreeze switches the hand off; the payload is not read.
    void SendUnfreezeEvent(bool val);

    sb::Vec3 initLocalPos;
    sb::MissingReferences missing_;
};
