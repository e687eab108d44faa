#pragma once

#include "platform/audio/audio_source.h"
#include "platform/physics/volume.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

/// An explosive barrel. A player's blade or sword entering its volume sets it off: the blast sound
/// and particles, its pieces flying apart, and every enemy, hostage and breakable within `radius`
/// on the layers "Enemy" and "Object" killed or broken. It keeps no state of having blown: each
/// contact sets it off again.
class Explosive : public sb::ComponentOf<Explosive> {
public:
    /// The intact barrel, hidden by the blast.
    sb::Ref<sb::SceneObject> model;
    /// The blast particles, inactive until the first blast.
    sb::Ref<sb::SceneObject> particles;
    /// Reach of the blast.
    float radius = 10;
    /// The push handed to the enemies and hostages it kills (breakables always get 1).
    float forceMul = 1;
    /// Parent of the pieces, inactive until the blast; each direct child carries a body. May be absent.
    sb::Ref<sb::Transform> brokenBarrelParts;
    sb::Ref<sb::AudioSource> explosion;

    /// The blast; `other` is the contact that set it off, or null.
    void DoExplode(sb::Volume* other);

    void OnTriggerEnter(sb::Volume& other) override;

private:
    /// The pieces fly, a moment after the blast.
    void Break();

    sb::MissingReferences missing_;
};
