#pragma once

#include "platform/camera/camera.h"
#include "platform/core/geometry.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"

namespace Ozmir::Common {

/// Lets the finger pick its object up and carry it (an absolute drag): the pointer is carried onto
/// a plane facing the camera through where the object started; once that point comes within
/// `kPickUpReach` of the object the object is held and follows it, keeping the offset it had at the
/// pick-up, however fast the finger then moves, until the pointer is released. A finger that comes
/// down away from the object and slides onto it picks it up there.
class TouchMove : public sb::ComponentOf<TouchMove> {
public:
    static constexpr float kPickUpReach = 0.5f;

    /// The camera the pointer is seen through; the main camera when the scene gives none.
    sb::Ref<sb::Camera> mainCamera;
    /// A 0 keeps the object's own coordinate on that axis (the pick-up offset is still added).
    sb::Vec3 moveBool{1, 1, 1};
    /// Set in the scene; the mover does not read it.
    bool fixY = false;

    /// True while the finger holds the object.
    bool Held() const { return firstTouch; }

    void OnStart() override;
    void OnUpdate() override;

private:
    sb::Vec3 lastInputPos{};
    sb::Plane _plane;
    bool firstTouch = false;
    sb::Vec3 initOffset{};
    sb::MissingReferences missing_;
};

}  // namespace Ozmir::Common
