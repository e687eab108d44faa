#pragma once

#include "platform/scene/component.h"
#include "platform/scene/operations.h"

/// What the character's clips call at their key frames, on the animated model: the throw release,
/// the footfalls, the take-off dust and the take-off itself. It passes them up to the player, and
/// the take-off to every jump zone through the hub.
class AnimationEvent : public sb::ComponentOf<AnimationEvent> {
public:
    /// The throw's release: each active hand throws.
    void ThrowSingle();
    /// The same as ThrowSingle; the two-hand throw's clip calls it by this name.
    void FireWeapon();
    /// A footfall: footstep sound and running dust.
    void RunParticleEvent();
    /// The take-off's dust.
    void JumpParticleEvent();
    /// The take-off: the armed jump zone jumps, and a dash jump draws its sword.
    void PlayerJumpEvent();

    static void RegisterOperations(sb::OperationRegistrar<AnimationEvent>& ops);
};
