#pragma once

#include "platform/core/vec.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "player/explosion_receiver.h"

/// A breakable object, such as a crate or a stack of boxes, on the layer "Object". A barrel's blast,
/// the player's explosion or the player's sword throws it apart: whole, when its root carries its
/// own body, or piece by piece, when it is built from child bodies (which may wait inactive).
class ExplodeEffect : public sb::ComponentOf<ExplodeEffect>, public ExplosionReceiver {
public:
    /// The push of a sword strike, as a multiplier.
    float swordForce = 0.4f;
    /// Ignores the sword; blasts and the player's explosion still break it.
    bool makeStatic = false;
    /// Breaking has begun; set once, never cleared. Only the sword looks at it.
    bool isExploding = false;

    /// Breaks the object 0.05 s of game time from now (for scene bindings).
    void Explode(sb::Vec3 center, float forceMultiplier = 1);
    /// Breaks the object `delay` seconds of game time from now, pushed away from `center`. Each call
    /// breaks it again, broken or not.
    void DoExplode(sb::Vec3 center, float delay, float forceMultiplier = 1);
    /// The player's explosion.
    void StartExplode(sb::Vec3 center, float delay, float forceMultiplier) override;

    /// A strike of the player's sword (a "Bullet" named "Sword"); a thrown blade breaks nothing.
    void OnTriggerEnter(sb::Volume& other) override;

private:
    /// The breaking itself, as a routine of this component: it waits in game time.
    sb::Routine Break(sb::Vec3 center, float delay, float forceMultiplier);
};
