#pragma once

#include "platform/physics/body.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

class EnemyController;

/// The balloon rig a floating enemy hangs under. It bobs until the enemy dies; then the balloon is
/// let go upward. The death is looked for every 0.04 s of game time, from 1 s after the rig starts.
class BalloonEnemy : public sb::ComponentOf<BalloonEnemy> {
public:
    static constexpr float kFirstCheck = 1;
    static constexpr float kCheckInterval = 0.04f;

    /// Kinematic while it floats.
    sb::Ref<sb::Body> balloon;
    sb::Ref<EnemyController> enemy;

    /// The repeating check: a dead enemy lets the balloon go.
    void CustomUpdate();

    void OnStart() override;
    static void RegisterOperations(sb::OperationRegistrar<BalloonEnemy>& ops);
};
