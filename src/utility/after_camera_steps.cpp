#include "utility/after_camera_steps.h"

#include <algorithm>

#include "platform/camera/camera_rig.h"

AfterCameraSteps::AfterCameraSteps(sb::World& world) {
    // Hooks of a stage run in the order they were added: making the rig first puts these steps
    // after the camera's move, whichever of the two a scene wakes first.
    sb::CameraRig::Of(world);
    world.AddStageHook(sb::FrameStage::AfterLateUpdate, [this] { Run(); });
}

void AfterCameraSteps::Add(sb::Component& component, AfterCameraStep& step) { entries_.push_back({component, &step}); }

void AfterCameraSteps::Run() {
    // By index: a step may spawn a component that joins during the loop.
    bool gone = false;
    for (size_t i = 0; i < entries_.size(); ++i) {
        sb::Component* component = entries_[i].component.Get();
        if (!component) {
            gone = true;
            continue;
        }
        if (component->IsActiveAndEnabled() && !component->IsDestroying()) entries_[i].step->OnAfterCamera();
    }
    if (gone)
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                       entries_.end());
}
