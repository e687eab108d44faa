/*
 * Registers itself on creation as an after-camera step; that step zeroes the local position to
 * read the parent's world origin, then replaces its z.
 */
#include "utility/set_fixed_world_pos.h"

#include "platform/scene/transform.h"

void SetFixedWorldPos::OnCreate() { AfterCameraSteps::Of(GetWorld()).Add(*this, *this); }

void SetFixedWorldPos::OnAfterCamera() {
    sb::Transform& t = GetTransform();
    t.SetLocalPosition({0, 0, 0});
    const sb::Vec3 world = t.Position();
    t.SetPosition({world.x, world.y, fixedPositionZ});
}
