/*
 * Works out world poses by walking up the parent links on each request. Nothing is cached, so a
 * change to an ancestor shows at once. The world setters convert into the parent's space and store
 * local values. A change of parent goes through the World, which also keeps root lists and
 * activity in step, while sibling order is edited here.
 */
#include "platform/scene/transform.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace sb {

namespace {
// An axis scaled to 0 has lost its coordinate, so the result there is 0 instead of an infinity or
// NaN.
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale comes first, then rotation, then offset: with scale 2, no rotation and position (10,
    // 0, 0), the local point (1, 0, 0) becomes (12, 0, 0) in the parent.
    Vec3 p = localPosition_ + localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The recursion undoes the outermost ancestor first, the reverse of the order in which
    // TransformPoint applied them.
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    Vec3 v = localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vec3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) { localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
    localRotation_ = Normalized(parent_ ? Inverse(parent_->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const { return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Transform::Translate(Vec3 by, Space space) {
    // Only rotation is applied to the step, so its length is in world units whatever the scale.
    if (space == Space::Self) by = TransformDirection(by);
    SetPosition(Position() + by);
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = Quat::Euler(eulerDegrees);
    // The side of the product picks the axes: on the right the turn is about the object's own
    // axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 direction = target - Position();
    // A target at this very position gives no direction, so the rotation is left as it is.
    if (SqrLength(direction) > 0) SetRotation(LookRotation(direction, up));
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
    return owner_->GetWorld().Reparent(*this, parent, keepWorldPose);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::SiblingIndex() const {
    if (!parent_) {
        const Scene* scene = owner_->GetScene();
        if (!scene) return 0;
        const auto& roots = owner_->IsLive() ? scene->Roots() : scene->Templates();
        return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order follows creation
    auto& siblings = parent_->children_;
    // Taken out first, so the index counts among the others: in A, B, C, moving A to 1 leaves B, C
    // and then gives B, A, C. An index past the end puts it last.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->owner_->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a failed search below one goes on to the next: "Arm/Hand"
        // is found under the second "Arm" if the first has no "Hand".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace sb
