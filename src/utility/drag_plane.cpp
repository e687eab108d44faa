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

}  // namespace Ozmir::Common
