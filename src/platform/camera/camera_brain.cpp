#include "platform/camera/camera_brain.h"

#include <cmath>
#include <string>

#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/log.h"
#include "platform/core/portable_math.h"
#include "platform/scene/scene_object.h"

namespace sb {

namespace {

// Share of the remaining gap to close this frame: exponential, so the glide is the same at any
// frame rate, and 99% of a gap is gone after `damping` seconds.
float Approach(float damping, float dt) {
    if (!(damping > 0.0f)) return 1.0f;  // 0, negative or NaN: rigid
    constexpr float kLn100 = 4.6051702f;
    return 1.0f - Exp(-kLn100 * dt / damping);
}

bool Finite(Vec3 p, Quat q) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) && std::isfinite(q.y) &&
           std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

VirtualCamera* CameraBrain::LiveCamera() const { return live_.Get(); }

void CameraBrain::OnEnable() { CameraRig::Of(GetWorld()).Add(*this); }

void CameraBrain::OnDisable() {
    CameraRig::Of(GetWorld()).Remove(*this);
    holding_ = false;  // someone else may move the camera meanwhile
}

void CameraBrain::Drive(VirtualCamera* live, float dt) {
    live_ = live;
    Transform& t = GetTransform();
    if (!live) {
        holding_ = false;  // the camera may be moved by others until a virtual camera is live again
        return;
    }
    if (!holding_) {
        position_ = t.Position();
        rotation_ = t.Rotation();
        holding_ = true;
    }

    Vec3 position;
    Quat rotation;
    if (live->DesiredPose(position, rotation)) {
        if (!Finite(position, rotation)) {
            // One bad frame of the followed transform would stay in the glide for good: hold instead.
            WarnPose("the followed transform's pose is not finite; the camera holds where it is");
        } else if (!placedOnce_ || !Finite(position_, rotation_)) {
            if (placedOnce_) WarnPose("the camera's own pose is not finite; it is placed at the virtual camera's pose");
            position_ = position;
            rotation_ = rotation;
            placedOnce_ = true;
        } else {
            position_ = LerpUnclamped(position_, position, Approach(live->positionDamping, dt));
            rotation_ = Slerp(rotation_, rotation, Approach(live->rotationDamping, dt));
        }
    }
    if (Finite(position_, rotation_)) {
        t.SetPosition(position_);
        t.SetRotation(rotation_);
    }

    Camera* camera = Owner().GetComponent<Camera>();
    if (!camera) return;
    const float fov = live->lens.fieldOfView;
    if (fov > 0.0f && fov < 180.0f) {
        camera->fieldOfView = fov;
    } else if (!warnedLens_) {
        warnedLens_ = true;
        Log("CameraBrain on '" + Owner().Name() + "': lens field of view " + std::to_string(fov) +
            " is outside (0, 180) degrees; the camera keeps " + std::to_string(camera->fieldOfView));
    }
}

void CameraBrain::WarnPose(const char* what) {
    if (warnedPose_) return;
    warnedPose_ = true;
    Log("CameraBrain on '" + Owner().Name() + "': " + what);
}

}  // namespace sb
