#pragma once

#include <string>

#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "player/projectile.h"
#include "utility/game_tags.h"

/// Every thrown blade of the game: the player's, the enemies' and the boss's. It flies straight at
/// `speed`; at the first volume tagged `compareTag` its model (the first child) hides and its own
/// volume turns off, and it keeps flying, invisible and inert. Nothing destroys it.
class Bullet : public sb::ComponentOf<Bullet>, public Projectile {
public:
    /// Units per second.
    float speed = 10;
    /// The stop tag: the tag of the volumes where the blade is spent.
    std::string compareTag = GameTags::kEnemy;
    /// The blade's own body.
    sb::Ref<sb::Body> rBody;

    /// The body's velocity becomes `velocity` × `speed` at once, not normalised: the first-frame step
    /// that follows a spawn replaces it with the unit-length form.
    void SetVelocity() override;
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(sb::Volume& other) override;
};
