#pragma once

// Figures for the ragdoll tests, built as a character's rig is: nested transforms, each bone a body
// with one volume, held to its parent bone by a joint.

#include <vector>

#include "platform/dynamics/physics_scene.h"
#include "platform/physics/joint.h"

namespace sb {

struct Ragdoll {
    struct Bone {
        Body* body;
        Joint* joint;         // null for the pelvis
        Vec3 anchorInParent;  // the joint's point in the parent bone's own space, as built
    };
    std::vector<Bone> bones;

    Body& Pelvis() const { return *bones.front().body; }

    /// How far apart the two halves of the worst joint are now.
    float WorstGap() const {
        float worst = 0;
        for (const Bone& b : bones) {
            if (!b.joint) continue;
            const Vec3 own = b.body->GetTransform().TransformPoint(b.joint->anchor);
            const Vec3 parent = b.joint->connectedBody->GetTransform().TransformPoint(b.anchorInParent);
            worst = std::fmax(worst, Distance(own, parent));
        }
        return worst;
    }
};

/// Builds a figure bone by bone, `lift` above where its numbers put it. Every bone starts kinematic
/// with its volume disabled, as an animated character's ragdoll lies dormant; Release wakes it.
class RagdollBuilder {
public:
    enum Shape { kBox, kSphere, kCapsuleX, kCapsuleY };

    RagdollBuilder(PhysicsScene& s, float lift) : s_(s), lift_(lift) {}

    /// A bone at `at` (world, before the lift); `size` is a box's size, a sphere's radius in x, or a
    /// capsule's radius in x and height in y.
    Body& Bone(const char* name, Transform* parent, Vec3 at, Shape shape, Vec3 size, float mass) {
        SceneObject& o = s_.Object(name, at + Vec3{0, lift_, 0}, parent);
        Volume* v = nullptr;
        if (shape == kBox) {
            auto& box = o.AddComponent<BoxVolume>();
            box.size = size;
            v = &box;
        } else if (shape == kSphere) {
            auto& sphere = o.AddComponent<SphereVolume>();
            sphere.radius = size.x;
            v = &sphere;
        } else {
            auto& capsule = o.AddComponent<CapsuleVolume>();
            capsule.radius = size.x;
            capsule.height = size.y;
            capsule.direction = shape == kCapsuleX ? 0 : 1;
            v = &capsule;
        }
        v->SetEnabled(false);
        Body& b = o.AddComponent<Body>();
        b.mass = mass;
        b.isKinematic = true;
        if (!parent) figure_.bones.push_back({&b, nullptr, {}});
        return b;
    }

    /// Holds `child` to `parent` at `at` (world, before the lift).
    void Join(Body& child, Body& parent, Vec3 at, Joint::Kind kind, Vec3 axis, float swing, float lo, float hi) {
        Joint& j = child.Owner().AddComponent<Joint>();
        j.kind = kind;
        j.connectedBody = &parent;
        const Vec3 world = at + Vec3{0, lift_, 0};
        j.anchor = child.GetTransform().InverseTransformPoint(world);
        j.axis = axis;
        j.swingLimit = swing;
        j.minAngle = lo;
        j.maxAngle = hi;
        figure_.bones.push_back({&child, &j, parent.GetTransform().InverseTransformPoint(world)});
    }

    Ragdoll Figure() const { return figure_; }

private:
    PhysicsScene& s_;
    float lift_;
    Ragdoll figure_;
};

/// A standing figure of eleven bones with its feet `lift` above y = 0, facing +z, dormant.
inline Ragdoll BuildRagdoll(PhysicsScene& s, float lift) {
    using B = RagdollBuilder;
    B r(s, lift);
    Body& pelvis = r.Bone("pelvis", nullptr, {0, 1.0f, 0}, B::kBox, {0.3f, 0.2f, 0.2f}, 10);
    Transform* p = &pelvis.GetTransform();
    Body& spine = r.Bone("spine", p, {0, 1.35f, 0}, B::kBox, {0.34f, 0.44f, 0.2f}, 10);
    r.Join(spine, pelvis, {0, 1.12f, 0}, Joint::Kind::Ball, {0, 1, 0}, 30, -20, 20);
    Body& head = r.Bone("head", &spine.GetTransform(), {0, 1.73f, 0}, B::kSphere, {0.12f, 0, 0}, 4);
    r.Join(head, spine, {0, 1.59f, 0}, Joint::Kind::Ball, {0, 1, 0}, 40, -40, 40);
    for (float side : {-1.0f, 1.0f}) {
        Body& upper =
            r.Bone("upperArm", &spine.GetTransform(), {side * 0.37f, 1.5f, 0}, B::kCapsuleX, {0.05f, 0.3f, 0}, 2);
        r.Join(upper, spine, {side * 0.2f, 1.5f, 0}, Joint::Kind::Ball, {side, 0, 0}, 80, -45, 45);
        Body& fore =
            r.Bone("forearm", &upper.GetTransform(), {side * 0.68f, 1.5f, 0}, B::kCapsuleX, {0.045f, 0.28f, 0}, 1.5f);
        r.Join(fore, upper, {side * 0.53f, 1.5f, 0}, Joint::Kind::Hinge, {0, 1, 0}, 0, -100, 100);
        Body& thigh = r.Bone("thigh", p, {side * 0.09f, 0.69f, 0}, B::kCapsuleY, {0.07f, 0.42f, 0}, 6);
        r.Join(thigh, pelvis, {side * 0.09f, 0.91f, 0}, Joint::Kind::Ball, {0, -1, 0}, 60, -20, 20);
        Body& shin = r.Bone("shin", &thigh.GetTransform(), {side * 0.09f, 0.26f, 0}, B::kCapsuleY, {0.06f, 0.4f, 0}, 4);
        r.Join(shin, thigh, {side * 0.09f, 0.47f, 0}, Joint::Kind::Hinge, {1, 0, 0}, 0, -120, 5);
    }
    return r.Figure();
}

/// The same stance in eight capsule bones of 10 each (pelvis, spine, upper arms, thighs, shins), dormant.
inline Ragdoll BuildCapsuleRagdoll(PhysicsScene& s, float lift) {
    using B = RagdollBuilder;
    B r(s, lift);
    Body& pelvis = r.Bone("pelvis", nullptr, {0, 1.0f, 0}, B::kCapsuleX, {0.1f, 0.3f, 0}, 10);
    Transform* p = &pelvis.GetTransform();
    Body& spine = r.Bone("spine", p, {0, 1.35f, 0}, B::kCapsuleY, {0.15f, 0.44f, 0}, 10);
    r.Join(spine, pelvis, {0, 1.12f, 0}, Joint::Kind::Ball, {0, 1, 0}, 30, -20, 20);
    for (float side : {-1.0f, 1.0f}) {
        Body& upper =
            r.Bone("upperArm", &spine.GetTransform(), {side * 0.37f, 1.5f, 0}, B::kCapsuleX, {0.05f, 0.3f, 0}, 10);
        r.Join(upper, spine, {side * 0.2f, 1.5f, 0}, Joint::Kind::Ball, {side, 0, 0}, 80, -45, 45);
        Body& thigh = r.Bone("thigh", p, {side * 0.09f, 0.69f, 0}, B::kCapsuleY, {0.07f, 0.42f, 0}, 10);
        r.Join(thigh, pelvis, {side * 0.09f, 0.91f, 0}, Joint::Kind::Ball, {0, -1, 0}, 60, -20, 20);
        Body& shin =
            r.Bone("shin", &thigh.GetTransform(), {side * 0.09f, 0.26f, 0}, B::kCapsuleY, {0.06f, 0.4f, 0}, 10);
        r.Join(shin, thigh, {side * 0.09f, 0.47f, 0}, Joint::Kind::Hinge, {1, 0, 0}, 0, -120, 5);
    }
    return r.Figure();
}

/// What a character does at its death: every bone dynamic and shown smoothly, every volume on.
inline void Release(Ragdoll& r) {
    for (Ragdoll::Bone& b : r.bones) {
        b.body->isKinematic = false;
        b.body->interpolate = true;
        b.body->Owner().GetComponent<Volume>()->SetEnabled(true);
    }
}

}  // namespace sb
