/*
 * Turns pointer movement across a fixed plane into steps of the object's world position. OnStart
 * builds the plane, and OnUpdate adds the difference between successive points on it.
 */
#include "utility/drag_move.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "utility/drag_plane.h"

namespace Ozmir::Common {

void DragMove::OnStart() {
    if (!mainCamera) mainCamera = sb::Camera::Main();
    if (sb::Camera* camera = missing_.Need(mainCamera, *this, "mainCamera"))
        _plane = DragPlane(*camera, GetTransform().Position());
}

void DragMove::OnUpdate() {
    const sb::Pointer& pointer = GetWorld().Input();
    // Makes the next touch take a new base point, so the object does not jump by the distance
    // between two touches.
    if (pointer.ReleasedThisFrame()) isFirstTouch = true;
    sb::Vec3 hit;
    if (!FingerMovedOnPlane(pointer, lastInputPos, mainCamera.Get(), _plane, hit)) return;
    // With z flattened here, delta.z is 0 whatever moveBool.z holds.
    const sb::Vec3 p{hit.x, hit.y, 0};
    if (isFirstTouch) {
        lastObjectPos = p;
        isFirstTouch = false;
    }
    sb::Vec3 delta = p - lastObjectPos;
    if (moveBool.x == 0) delta.x = 0;
    if (moveBool.y == 0) delta.y = 0;
    if (moveBool.z == 0) delta.z = 0;
    sb::Transform& t = GetTransform();
    t.SetPosition(t.Position() + delta);
    lastObjectPos = p;
}

}  // namespace Ozmir::Common
