#pragma once

#include "platform/camera/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "utility/after_camera_steps.h"

namespace Ozmir::Scripts {

/// Keeps its object turned exactly as the main camera is, set after the frame's movement and the
/// camera's, so it never lags the view by a frame.
class CameraFacingBillboard : public sb::ComponentOf<CameraFacingBillboard>, public AfterCameraStep {
public:
    /// Replaced by the main camera when the component is created.
    sb::Ref<sb::Camera> m_Camera;

    void OnCreate() override;
    void OnAfterCamera() override;
};

}  // namespace Ozmir::Scripts
