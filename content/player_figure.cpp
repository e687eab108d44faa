/*
 * Builds the figure from the model downward: each bone is hung from one already made, then given
 * what it needs of a switched-off volume, a kinematic body, a joint and drawn shapes. The small
 * helpers add and set up these components, while the builder holds the sizes and offsets. Bodies
 * must be made parent first, since a joint takes the parent's body by reference. The returned
 * struct points at the few bones a caller goes on to work with.
 */
#include "content/player_figure.h"

#include "content/player_rig.h"
#include "content/shapes.h"
#include "platform/physics/body.h"
#include "platform/physics/joint.h"
#include "platform/physics/volume.h"

namespace {

using namespace PlayerRig;
using sb::PrimitiveShape;

// A kinematic body that lives as a dormant ragdoll part until the player dies.
sb::Body& RagdollBody(sb::SceneObject& bone, float mass) {
    auto& body = bone.AddComponent<sb::Body>();
    body.mass = mass;
    body.isKinematic = true;
    return body;
}

// The ragdoll's volumes stay off until death; the controller switches them on then.
template <class V>
V& DormantVolume(sb::SceneObject& bone) {
    V& volume = bone.AddComponent<V>();
    volume.SetEnabled(false);
    return volume;
}

// The bone's origin is where it turns, so the capsule is centred half its length below: a length
// of 0.3 puts the centre at y -0.15. The builder repeats these midpoints as plain numbers for the
// drawn capsules, so a new length has to be changed there too.
sb::CapsuleVolume& Limb(sb::SceneObject& bone, float length, float radius) {
    auto& capsule = DormantVolume<sb::CapsuleVolume>(bone);
    capsule.center = {0, -length / 2, 0};
    capsule.radius = radius;
    capsule.height = length;
    return capsule;
}

// Holds the bone to its parent bone at the bone's own origin, where it turns.
void Join(sb::SceneObject& bone, sb::Body& parent, sb::Vec3 axis, float swing, float twist) {
    auto& joint = bone.AddComponent<sb::Joint>();
    joint.kind = sb::Joint::Kind::Ball;
    joint.connectedBody = parent;
    joint.anchor = {};
    joint.axis = axis;
    joint.swingLimit = swing;
    // One twist value gives a range even about zero: 45 for an upper arm allows -45 to 45 about
    // the axis.
    joint.minAngle = -twist;
    joint.maxAngle = twist;
}

}  // namespace

PlayerFigure BuildPlayerFigure(sb::Scene& scene, sb::SceneObject& root, const FigureLook& look) {
    PlayerFigure f{};
    f.model = &MakeChild(scene, kModel, &root, {});
    f.hips = &MakeChild(scene, kHips, f.model, {0, 1.0f, 0});
    auto& hipsVolume = DormantVolume<sb::BoxVolume>(*f.hips);
    hipsVolume.size = {0.34f, 0.2f, 0.22f};
    // The hips get a body but no joint: they are the root that the spine and both upper legs are
    // joined to.
    sb::Body& hips = RagdollBody(*f.hips, 10);
    AddShape(*f.hips, PrimitiveShape::Box, {}, hipsVolume.size, look.belt);

    f.spine = &MakeChild(scene, kSpine, f.hips, {0, 0.1f, 0});
    auto& spineVolume = DormantVolume<sb::BoxVolume>(*f.spine);
    spineVolume.center = {0, 0.24f, 0};
    spineVolume.size = {0.36f, 0.46f, 0.22f};
    sb::Body& spine = RagdollBody(*f.spine, 10);
    Join(*f.spine, hips, {0, 1, 0}, 30, 20);
    AddShape(*f.spine, PrimitiveShape::Box, spineVolume.center, spineVolume.size, look.suit, look.suitMaterial);

    f.neck = &MakeChild(scene, kNeck, f.spine, {0, 0.5f, 0});
    AddShape(*f.neck, PrimitiveShape::Capsule, {0, 0.04f, 0}, {0.09f, 0.05f, 0.09f}, look.skin);
    sb::SceneObject& head = MakeChild(scene, kHead, f.neck, {0, 0.08f, 0});
    auto& headVolume = DormantVolume<sb::SphereVolume>(head);
    headVolume.center = {0, 0.1f, 0};
    headVolume.radius = 0.13f;
    RagdollBody(head, 4);
    // The head hangs from the neck but is joined to the spine, because the neck has no body to
    // connect to.
    Join(head, spine, {0, 1, 0}, 40, 40);
    AddShape(head, PrimitiveShape::Sphere, headVolume.center, {0.26f, 0.28f, 0.26f}, look.skin);
    // A headband, so that the figure shows which way it faces.
    AddShape(head, PrimitiveShape::Box, {0, 0.14f, 0.06f}, {0.27f, 0.04f, 0.16f}, look.belt);

    // The sign mirrors the x offsets, so the upper arms hang at -0.24 and 0.24, and it picks the
    // bone names.
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        sb::SceneObject& upperArm =
            MakeChild(scene, left ? kUpperArmLeft : kUpperArmRight, f.spine, {side * 0.24f, 0.42f, 0});
        Limb(upperArm, 0.3f, 0.055f);
        RagdollBody(upperArm, 2);
        Join(upperArm, spine, {0, -1, 0}, 80, 45);
        AddShape(upperArm, PrimitiveShape::Capsule, {0, -0.15f, 0}, {0.11f, 0.17f, 0.11f}, look.suit,
                 look.suitMaterial);
        // The forearm gets a volume but neither body nor joint, and the lower leg is made the same
        // way.
        sb::SceneObject& foreArm = MakeChild(scene, left ? kForeArmLeft : kForeArmRight, &upperArm, {0, -0.3f, 0});
        Limb(foreArm, 0.28f, 0.045f);
        AddShape(foreArm, PrimitiveShape::Capsule, {0, -0.14f, 0}, {0.09f, 0.16f, 0.09f}, look.skin);
        if (!left) f.foreArmRight = &foreArm;

        sb::SceneObject& upperLeg =
            MakeChild(scene, left ? kUpperLegLeft : kUpperLegRight, f.hips, {side * 0.1f, -0.08f, 0});
        Limb(upperLeg, 0.46f, 0.07f);
        RagdollBody(upperLeg, 6);
        Join(upperLeg, hips, {0, -1, 0}, 60, 20);
        AddShape(upperLeg, PrimitiveShape::Capsule, {0, -0.23f, 0}, {0.14f, 0.25f, 0.14f}, look.suit,
                 look.suitMaterial);
        sb::SceneObject& lowerLeg = MakeChild(scene, left ? kLowerLegLeft : kLowerLegRight, &upperLeg, {0, -0.46f, 0});
        Limb(lowerLeg, 0.44f, 0.06f);
        AddShape(lowerLeg, PrimitiveShape::Capsule, {0, -0.22f, 0}, {0.12f, 0.24f, 0.12f}, look.suit,
                 look.suitMaterial);
        // The foot is centred on the shin's lower end. From the hips at 1.0 the leg drops 0.08,
        // 0.46 and 0.44, which leaves 0.02 above the model's origin, so a new leg length needs a
        // new hip height.
        AddShape(lowerLeg, PrimitiveShape::Box, {0, -0.44f, 0.05f}, {0.1f, 0.06f, 0.22f}, look.belt);
    }
    return f;
}
