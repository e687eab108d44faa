#include "platform/backend/desktop/window_mouse.h"

#include <cmath>
#include <string>

#include "platform/backend/shared/pointer_feed.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/input/surface_point.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

Vec2& FramebufferScale() {
    static Vec2 scale{1, 1};
    return scale;
}

Vec2 WindowToPixels(Vec2 windowPoint) {
    return WindowToPointerPixels(windowPoint, FramebufferScale(), static_cast<float>(Screen::Height()));
}

}  // namespace

void WindowMouse::SetFramebufferScale(Vec2 pixelsPerUnit) {
    // A minimised window can report a size of nothing; its ratio would make every position 0 or NaN.
    const auto usable = [](float scale) { return std::isfinite(scale) && scale > 0; };
    if (!usable(pixelsPerUnit.x) || !usable(pixelsPerUnit.y)) {
        Log("input: framebuffer scale " + std::to_string(pixelsPerUnit.x) + " x " + std::to_string(pixelsPerUnit.y) +
            " is not a positive number; the mouse keeps the scale it had");
        return;
    }
    FramebufferScale() = pixelsPerUnit;
}

void WindowMouse::LeftButton(bool down, Vec2 windowPoint) {
    const Vec2 at = WindowToPixels(windowPoint);
    if (down)
        PointerTouches().Down(TouchTracker::kMouseFinger, at, FedPointer());
    else
        PointerTouches().Up(TouchTracker::kMouseFinger, at, FedPointer());
}

void WindowMouse::CursorMoved(Vec2 windowPoint) {
    // The cursor moves without a button too; the pointer only follows it while pressed, as a
    // finger would.
    PointerTouches().Move(TouchTracker::kMouseFinger, WindowToPixels(windowPoint), FedPointer());
}

void WindowMouse::FocusLost() {
    PointerTouches().CancelAll(FedPointer());
    if (World::HasCurrent()) World::Current().SetFocus(false);
}

}  // namespace sb
