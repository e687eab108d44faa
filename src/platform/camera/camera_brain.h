#pragma once

#include "platform/core/quat.h"
#include "platform/core/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sb {

class VirtualCamera;

/// Sits on the real camera's object and, after all late updates of each frame, moves that object
/// to the live virtual camera's pose, damped on game time, and gives the Camera there the virtual
/// camera's lens.
///
/// With no live virtual camera it touches nothing: the view and its field of view stay as they are.
/// The first live frame of the brain's life places the camera at once; after that the camera glides
/// from where it is, so a virtual camera that is enabled again or switches what it follows makes no
/// jump (unless its damping is 0). While a virtual camera is live the brain owns the camera's pose.
/// A followed pose that is NaN or infinite is skipped (the camera holds), and a camera pose that is
/// not finite is replaced by the virtual camera's at once, so the glide recovers. The first time
/// either happens it is logged.
class CameraBrain : public ComponentOf<CameraBrain> {
public:
    /// The virtual camera that drove the camera in the last frame, or null.
    VirtualCamera* LiveCamera() const;

    /// One frame of the rig: called by CameraRig.
    void Drive(VirtualCamera* live, float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> live_;
    bool placedOnce_ = false;
    bool holding_ = false;  // position_ and rotation_ are the camera's pose as driven last frame
    Vec3 position_;
    Quat rotation_;
    bool warnedLens_ = false;
    bool warnedPose_ = false;
    /// Logs a pose that is NaN or infinite, the first time only.
    void WarnPose(const char* what);
};

}  // namespace sb
