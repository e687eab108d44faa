/*
 * Keeps a world's virtual cameras and brains, which add and remove themselves as they are enabled
 * and disabled. The hook set at construction runs Step() each frame, which picks one virtual
 * camera and drives the active brains with it.
 */
#include "platform/camera/camera_rig.h"

#include <algorithm>

#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"

namespace sb {

CameraRig::CameraRig(World& world) : world_(world) {
    world_.AddStageHook(FrameStage::AfterLateUpdate, [this] { Step(); });
}

void CameraRig::Add(VirtualCamera& camera) {
    Remove(camera);
    // Enabling again takes a fresh, higher number, so that camera wins ties.
    cameras_.push_back({camera, ++enables_});
}

void CameraRig::Remove(VirtualCamera& camera) {
    const Ref<VirtualCamera> ref(camera);
    cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [&](const Entry& e) { return e.camera == ref; }),
                   cameras_.end());
}

void CameraRig::Add(CameraBrain& brain) {
    Remove(brain);
    brains_.push_back(brain);
}

void CameraRig::Remove(CameraBrain& brain) {
    brains_.erase(std::remove(brains_.begin(), brains_.end(), Ref<CameraBrain>(brain)), brains_.end());
}

VirtualCamera* CameraRig::Live() const {
    VirtualCamera* live = nullptr;
    uint64_t liveEnabledAt = 0;
    for (const Entry& e : cameras_) {
        VirtualCamera* camera = e.camera.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // Priorities 10, 10 and 5, enabled in that order, make the second camera live.
        if (!live || camera->priority > live->priority ||
            (camera->priority == live->priority && e.enabledAt > liveEnabledAt)) {
            live = camera;
            liveEnabledAt = e.enabledAt;
        }
    }
    return live;
}

void CameraRig::Step() {
    // Chosen once, so the brains agree; null is passed on too, which makes them let go of the
    // pose.
    VirtualCamera* live = Live();
    const float dt = world_.Time().DeltaTime();
    for (const Ref<CameraBrain>& ref : brains_)
        if (CameraBrain* brain = ref.Get(); brain && brain->IsActiveAndEnabled()) brain->Drive(live, dt);
}

}  // namespace sb
