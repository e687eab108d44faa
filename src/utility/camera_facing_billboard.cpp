#include "utility/camera_facing_billboard.h"

#include "platform/scene/transform.h"

namespace Ozmir::Scripts {

void CameraFacingBillboard::OnCreate() {
    m_Camera = sb::Camera::Main();
    AfterCameraSteps::Of(GetWorld()).Add(*this, *this);
}

void CameraFacingBillboard::OnAfterCamera() {
    // No main camera is a scene without one (a menu, a test): nothing to face.
    if (sb::Camera* camera = m_Camera.Get()) GetTransform().SetEulerAngles(camera->GetTransform().EulerAngles());
}

}  // namespace Ozmir::Scripts
