/*
 * Works out a vertical field of view from the screen's shape and writes it once, at start, into
 * the main camera and, when there is one, the follow camera's lens. Height over width decides
 * between a fixed horizontal view and a simple floor.
 */
#include "utility/fixed_horizonal_fov.h"

#include <algorithm>

#include "platform/camera/screen.h"
#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"

namespace Ozmir::Scripts {

float FixedHorizonalFOV::VerticalForHorizontal(float horizontalDegrees, float aspect) {
    const float halfAcross = horizontalDegrees * 0.5f * sb::kDeg2Rad;
    // The tangents of the half angles scale with the sides: 60 degrees across at aspect 0.5 gives
    // tan 30 / 0.5 = 1.155, about 98.2 degrees vertically.
    return 2.0f * sb::Atan(sb::Tan(halfAcross) / aspect) * sb::kRad2Deg;
}

float FixedHorizonalFOV::Fit(float current, int screenWidth, int screenHeight) const {
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    if (ratio < kTallScreen) return std::max(kLeastFieldOfView, current);
    return VerticalForHorizontal(fixedHorizontalFOV,
                                 static_cast<float>(screenWidth) / static_cast<float>(screenHeight));
}

void FixedHorizonalFOV::OnStart() {
    if (!adjustFOV) return;
    sb::Camera* camera = missing_.Need(mainCamera, *this, "mainCamera");
    if (!camera) return;
    const int width = sb::Screen::Width(), height = sb::Screen::Height();
    const float before = camera->fieldOfView;
    camera->fieldOfView = Fit(before, width, height);
    if (sb::VirtualCamera* follow = followCamera.Get()) {
        // Measured against the angle before the fit: camera 60 and lens 65 give 5, which a tall
        // screen adds to the fitted angle.
        const float widening = follow->lens.fieldOfView - before;
        const float ratio = static_cast<float>(height) / static_cast<float>(width);
        follow->lens.fieldOfView =
            ratio < kTallScreen ? Fit(follow->lens.fieldOfView, width, height) : camera->fieldOfView + widening;
    }
}

}  // namespace Ozmir::Scripts
