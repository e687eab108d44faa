#include "utility/bg_scroller.h"

#include "platform/scene/transform.h"

void BGScroller::OnCreate() { AfterCameraSteps::Of(GetWorld()).Add(*this, *this); }

void BGScroller::OnStart() {
    mainCam = sb::Camera::Main();
    started_ = true;
}

void BGScroller::OnAfterCamera() {
    if (!started_) return;  // enabled during this frame: it starts at the top of the next one
    sb::Camera* camera = missing_.Need(mainCam, *this, "main camera");
    if (!camera) return;
    sb::Transform& t = GetTransform();
    sb::Vec3 local = t.LocalPosition();
    local.x = camera->GetTransform().Position().x * multiplier;
    t.SetLocalPosition(local);
}
