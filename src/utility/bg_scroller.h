#pragma once

#include "platform/camera/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "utility/after_camera_steps.h"

/// A background that follows the camera sideways at a share of its movement: after the frame's
/// movement and the camera's, its local x is the main camera's world x times `multiplier`; its
/// local y and z stay as they are.
class BGScroller : public sb::ComponentOf<BGScroller>, public AfterCameraStep {
public:
    float multiplier = 0;

    void OnCreate() override;
    void OnStart() override;
    void OnAfterCamera() override;

private:
    sb::Ref<sb::Camera> mainCam;
    bool started_ = false;
    sb::MissingReferences missing_;
};
