/*
 * Start fixes the drag plane once, from where the object stands then; each update turns pointer
 * movement into a hit on that plane, which first picks the object up and afterwards moves it.
 */
#include "utility/touch_move.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "utility/drag_plane.h"

namespace Ozmir::Common {

void TouchMove::OnStart() {
    if (!mainCamera) mainCamera = sb::Camera::Main();
    if (sb::Camera* camera = missing_.Need(mainCamera, *this, "mainCamera"))
        _plane = DragPlane(*camera, GetTransform().Position());
}

void TouchMove::OnUpdate() {
    const sb::Pointer& pointer = GetWorld().Input();
    if (pointer.ReleasedThisFrame()) firstTouch = false;
    sb::Vec3 hit;
    if (!FingerMovedOnPlane(pointer, lastInputPos, mainCamera.Get(), _plane, hit)) return;
    sb::Transform& t = GetTransform();
    const sb::Vec3 at = t.Position();
    if (!firstTouch && sb::Length(at - hit) <= kPickUpReach) {
        firstTouch = true;
        // With the object at x 2.0 and the hit at 1.7 this is 0.3, so the pick-up frame leaves x
        // at 2.0 when moveBool.x is not 0.
        initOffset = at - hit;
    }
    if (!firstTouch) return;
    const sb::Vec3 target{moveBool.x == 0 ? at.x : hit.x, moveBool.y == 0 ? at.y : hit.y,
                          moveBool.z == 0 ? at.z : hit.z};
    t.SetPosition(target + initOffset);
}

}  // namespace Ozmir::Common
