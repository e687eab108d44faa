/*
 * Turns screen pixels into shares of the screen, then shares into offsets from the canvas's
 * centre.
 */
#include "utility/canvas_positioning_extensions.h"

#include "platform/camera/screen.h"

namespace Ozmir::Extensions {

sb::Vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(const sb::Canvas& canvas, sb::Vec3 screenPosition) {
    const sb::Vec3 viewport{screenPosition.x / static_cast<float>(sb::Screen::Width()),
                            screenPosition.y / static_cast<float>(sb::Screen::Height()), 0};
    return ViewportToCanvasPosition(canvas, viewport);
}

sb::Vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(const sb::Canvas& canvas, sb::Vec3 viewportPosition) {
    const sb::Vec2 size = canvas.Size();
    // Taking off a half puts the centre at 0: (0.75, 0.5) on an 800 by 600 canvas gives (200, 0,
    // 0).
    return {(viewportPosition.x - 0.5f) * size.x, (viewportPosition.y - 0.5f) * size.y, 0};
}

}  // namespace Ozmir::Extensions
