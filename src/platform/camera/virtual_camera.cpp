/*
 * Works out the pose asked of the real camera from the followed transform, and joins the world's
 * rig while enabled.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_rig.h"
#include "platform/scene/scene_object.h"

namespace sb {

bool VirtualCamera::DesiredPose(Vec3& position, Quat& rotation) const {
    const Transform* target = follow.Get();
    // Both outputs are left unwritten here.
    if (!target) return false;
    const Quat offset = Quat::Euler(rotationOffset);
    if (bindToFollowRotation) {
        const Quat turn = target->Rotation();
        // With the target turned 180 degrees about y, offset (0, 2, -6) becomes (0, 2, 6).
        position = target->Position() + turn * followOffset;
        rotation = turn * offset;
    } else {
        position = target->Position() + followOffset;
        rotation = offset;
    }
    return true;
}

void VirtualCamera::OnEnable() { CameraRig::Of(GetWorld()).Add(*this); }

void VirtualCamera::OnDisable() { CameraRig::Of(GetWorld()).Remove(*this); }

}  // namespace sb
