#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

/// A component that also derives from this gets one more step each frame, once every late update
/// has run and the camera rig has moved the camera: it sees the frame's final poses, the camera's
/// included. It joins with AfterCameraSteps::Of(world).Add in its creation step; the step runs
/// while the component is enabled on an active object, and its entry goes with it.
class AfterCameraStep {
public:
    virtual void OnAfterCamera() = 0;

protected:
    ~AfterCameraStep() = default;
};

/// The after-camera steps of one world, in the order their components joined.
class AfterCameraSteps : public sb::WorldSystem {
public:
    explicit AfterCameraSteps(sb::World& world);
    static AfterCameraSteps& Of(sb::World& world) { return world.System<AfterCameraSteps>(); }

    void Add(sb::Component& component, AfterCameraStep& step);

private:
    void Run();

    struct Entry {
        sb::Ref<sb::Component> component;
        AfterCameraStep* step;
    };
    std::vector<Entry> entries_;
};
