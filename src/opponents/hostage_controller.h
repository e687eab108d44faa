#pragma once

#include <vector>

#include "platform/animation/animator.h"
#include "platform/core/vec.h"
#include "platform/physics/body.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

/// A captive among the enemies, one of a few character variants picked when the level starts. It
/// calls for help with a pulsing sign and two drops. A blade, the sword or a blast kills it: it drops
/// as a ragdoll, and half a second of real time later the level fails. It earns nothing.
class HostageController : public sb::ComponentOf<HostageController> {
public:
    /// The pause from the death to the level-failed report (real time, on the tween layer).
    static constexpr float kLevelFailedDelay = 0.5f;

    sb::Ref<sb::SceneObject> bloodTemplate;
    /// One per variant, each on the variant's own object.
    std::vector<sb::Ref<sb::Animator>> animator;
    /// The ragdoll root of each variant, in the order of `animator`.
    std::vector<sb::Ref<sb::Transform>> ragdollPivot;
    sb::Ref<sb::Transform> help;
    sb::Ref<sb::Transform> drop1;
    sb::Ref<sb::Transform> drop2;
    std::vector<sb::Ref<sb::Body>> bodies;
    std::vector<sb::Ref<sb::Volume>> colliders;
    bool isDead = false;
    /// The variant shown.
    int index = 0;

    /// Death by a blast at `center`: silent, and not refused when the hostage is already dead (a
    /// hostage refused when the scene was built, having no variant, takes none).
    void DieFromExplosion(sb::Vec3 center, float forceMultiplier = 1);

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(sb::Volume& other) override;
    void OnDestroy() override;

private:
    /// Set up with a variant to show; a hostage refused when built has none and takes no death.
    bool HasVariant() const;
    void HideSigns();
    sb::Body* PivotBody() const;
    void FailLevelSoon();
};
