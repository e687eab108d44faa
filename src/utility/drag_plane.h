#pragma once

#include "platform/camera/camera.h"
#include "platform/core/geometry.h"
#include "platform/core/vec.h"
#include "platform/input/pointer.h"

namespace Ozmir::Common {

/// The plane the touch movers carry their object on: facing along the camera's view, through
/// where the object stood when the mover started. It stays put afterwards.
sb::Plane DragPlane(const sb::Camera& camera, sb::Vec3 objectPosition);

/// Where the ray through a pointer pixel meets the plane; false when it runs along it or meets
/// it behind the camera.
bool PointerOnPlane(const sb::Camera& camera, sb::Vec2 pixel, const sb::Plane& plane, sb::Vec3& hit);

/// Where the held finger meets the plane this frame, if it has moved to another pixel since
/// `lastInputPos` (which follows it) and there is a camera whose ray meets the plane.
bool FingerMovedOnPlane(const sb::Pointer& pointer, sb::Vec3& lastInputPos, const sb::Camera* camera,
                        const sb::Plane& plane, sb::Vec3& hit);

}  // namespace Ozmir::Common
