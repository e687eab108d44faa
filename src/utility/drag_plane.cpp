/*
 * Shared steps for dragging: one function builds the plane, one casts a pixel onto it, and one
 * allows that cast only for a held pointer that changed pixel.
 */
#include "utility/drag_plane.h"

#include "platform/scene/transform.h"
#include "utility/camera_component_extensions.h"

namespace Ozmir::Common {

sb::Plane DragPlane(const sb::Camera& camera, sb::Vec3 objectPosition) {
    return sb::Plane(camera.GetTransform().Forward(), objectPosition);
}

bool PointerOnPlane(const sb::Camera& camera, sb::Vec2 pixel, const sb::Plane& plane, sb::Vec3& hit) {
    return CameraComponentExtensions::RayOnPlane(camera.ScreenPointToRay({pixel.x, pixel.y, 0}), plane, hit);
}

bool FingerMovedOnPlane(const sb::Pointer& pointer, sb::Vec3& lastInputPos, const sb::Camera* camera,
                        const sb::Plane& plane, sb::Vec3& hit) {
    if (!pointer.Held()) return false;
    const sb::Vec3 input{pointer.Position().x, pointer.Position().y, 0};
    if (input == lastInputPos) return false;
    // Stored before the cast, so a pixel whose ray misses, or that had no camera, is not tried
    // again until the pointer moves.
    lastInputPos = input;
    return camera && PointerOnPlane(*camera, pointer.Position(), plane, hit);
}

}  // namespace Ozmir::Common
