#pragma once

#include "platform/physics/volume.h"
#include "platform/scene/component.h"

/// The small volume at an enemy's or the boss's head. Once a player's blade has gone through it, or
/// a throw's line has been seen to, the next hit on the body counts as a head hit.
class HeadShotTrigger : public sb::ComponentOf<HeadShotTrigger> {
public:
    /// Never cleared.
    bool headShotFound = false;

    void OnTriggerEnter(sb::Volume& other) override;
};
