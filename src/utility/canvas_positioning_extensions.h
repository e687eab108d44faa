#pragma once

#include "platform/core/vec.h"
#include "platform/ui/canvas.h"

namespace Ozmir::Extensions {

/// Screen and viewport points in a canvas's units.
struct CanvasPositioningExtensions {
    /// A screen pixel (origin at the bottom left; z is ignored) in canvas units from the canvas's
    /// centre, z 0.
    static sb::Vec3 ScreenToCanvasPosition(const sb::Canvas& canvas, sb::Vec3 screenPosition);
    /// A viewport point (0 to 1 over the screen) in canvas units from the canvas's centre, z 0.
    static sb::Vec3 ViewportToCanvasPosition(const sb::Canvas& canvas, sb::Vec3 viewportPosition);
};

}  // namespace Ozmir::Extensions
