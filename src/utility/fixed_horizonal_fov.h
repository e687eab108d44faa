#pragma once

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"

namespace Ozmir::Scripts {

/// Fits the camera's vertical field of view to the screen once, when it starts: on a tall screen
/// (height / width of 1.4 or more) the view keeps `fixedHorizontalFOV` across; on a squarer one
/// the field of view is raised to at least 32 degrees. A later change of the screen is not followed.
///
/// The follow camera hands its lens to the real camera every frame, so the fit is written into
/// `followCamera`'s lens as well: the same rule, keeping whatever the lens had been widened by
/// beyond the main camera's before the fit (the boss levels' widening, made in the level
/// manager's creation step).
class FixedHorizonalFOV : public sb::ComponentOf<FixedHorizonalFOV> {
public:
    // With the level manager, before every ordinary component starts.
    static constexpr int kExecutionOrder = -50;
    /// Height / width from which the horizontal view is kept.
    static constexpr float kTallScreen = 1.4f;
    /// The least vertical field of view of a squarer screen.
    static constexpr float kLeastFieldOfView = 32;

    sb::Ref<sb::Camera> mainCamera;
    /// The follow camera whose lens the rig copies into mainCamera; none leaves only mainCamera.
    sb::Ref<sb::VirtualCamera> followCamera;
    /// Degrees across, kept on tall screens.
    float fixedHorizontalFOV = 60;
    /// Nothing is done unless this is set.
    bool adjustFOV = false;

    /// The vertical field of view that shows `horizontalDegrees` across at `aspect` (width / height).
    static float VerticalForHorizontal(float horizontalDegrees, float aspect);
    /// The fitted field of view for a screen of that size, from the current one.
    float Fit(float current, int screenWidth, int screenHeight) const;

    void OnStart() override;

private:
    sb::MissingReferences missing_;
};

}  // namespace Ozmir::Scripts
