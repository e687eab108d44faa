/*
 * Carries desktop mouse events to the pointer. Window points are turned into pointer pixels, then
 * go through the shared tracker under the mouse's own finger id, which decides whether they reach
 * the pointer. The tracker outlives any one world, while the target pointer is looked up again at
 * each event.
 */
#include "platform/input/pointer_feed.h"

#include "platform/camera/screen.h"
#include "platform/input/pointer.h"
#include "platform/input/surface_point.h"
#include "platform/scene/world.h"

namespace sb {

namespace {

Vec2& FramebufferScale() {
    static Vec2 scale{1, 1};
    return scale;
}

Vec2 WindowToPixels(Vec2 windowPoint) {
    // The height is read at each call, so a changed surface size applies from the next event.
    return WindowToPointerPixels(windowPoint, FramebufferScale(), static_cast<float>(Screen::Height()));
}

}  // namespace

Pointer& FedPointer() {
    static Pointer standIn;
    return World::HasCurrent() ? World::Current().Input() : standIn;
}

TouchTracker& PointerTouches() {
    static TouchTracker tracker;
    return tracker;
}

void WindowMouse::SetFramebufferScale(Vec2 pixelsPerUnit) { FramebufferScale() = pixelsPerUnit; }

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

void WindowMouse::FocusLost() { PointerTouches().CancelAll(FedPointer()); }

}  // namespace sb
