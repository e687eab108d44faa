#pragma once

#include "platform/camera/camera.h"
#include "platform/core/geometry.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"

namespace Ozmir::Common {

/// Moves its object by the finger's movement (a relative drag): the pointer is carried onto a
/// plane facing the camera through where the object started, and the object moves by the change
/// of that point in world x and y (its world z never changes). The first frame of each touch only
/// takes the finger's place; a finger held still does nothing.
class DragMove : public sb::ComponentOf<DragMove> {
public:
    /// The camera the pointer is seen through; the main camera when the scene gives none.
    sb::Ref<sb::Camera> mainCamera;
    /// A 0 locks that world axis; any other value frees it.
    sb::Vec3 moveBool{1, 1, 1};

    void OnStart() override;
    void OnUpdate() override;

private:
    sb::Vec3 lastInputPos{};
    sb::Vec3 lastObjectPos{};
    sb::Plane _plane;
    bool isFirstTouch = true;
    sb::MissingReferences missing_;
};

}  // namespace Ozmir::Common
