#pragma once

#include <string_view>
#include <vector>

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/object.h"

namespace sb {

class SceneObject;

enum class Space { Self, World };

/// Position, rotation and scale of a scene object, relative to its parent; world values are composed
/// up the hierarchy on demand.
class Transform : public Object {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;

    SceneObject& Owner() const { return *owner_; }

    // Local pose.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q) { localRotation_ = Normalized(q); }
    Vec3 LocalEulerAngles() const { return sb::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::Euler(degrees); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    // World pose.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return sb::EulerAngles(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    /// World scale, ignoring the skew that rotated, non-uniformly scaled parents make.
    Vec3 LossyScale() const;

    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Inverse(Rotation()) * world; }
    /// Applies this transform's rotation and scale, but not its position.
    Vec3 TransformVector(Vec3 local) const;

    void Translate(Vec3 by, Space space = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
    /// Turns the forward axis toward `target`, keeping the up axis near `up`.
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    /// Moves this object under `parent` (null: to the scene root). With `keepWorldPose` the world
    /// position, rotation and scale stay; otherwise the local values do. Refuses to make a cycle.
    bool SetParent(Transform* parent, bool keepWorldPose = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& Child(int index) const { return *children_[index]; }
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    /// A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

private:
    friend class World;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace sb
