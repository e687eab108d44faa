#pragma once

#include "platform/scene/component.h"
#include "utility/after_camera_steps.h"

/// Holds its object at its parent's origin in world x and y and at world depth `fixedPositionZ`,
/// set after the frame's movement, so whatever moved it or its parent this frame is corrected.
class SetFixedWorldPos : public sb::ComponentOf<SetFixedWorldPos>, public AfterCameraStep {
public:
    float fixedPositionZ = 0;

    void OnCreate() override;
    void OnAfterCamera() override;
};
