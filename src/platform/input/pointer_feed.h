#pragma once

#include "platform/core/vec.h"
#include "platform/input/touch_tracker.h"

namespace sb {

class Pointer;

/// The primary pointer that platform events feed: the current world's, or a stand-in that keeps
/// events harmless while no world exists.
Pointer& FedPointer();

/// The process-wide tracker that decides which finger (or the mouse) drives the pointer.
TouchTracker& PointerTouches();

/// The functions a desktop window backend calls from its mouse callbacks, in window coordinates
/// (origin top left, window units). GLFW has no touch: the left mouse button is the pointer.
struct WindowMouse {
    /// Framebuffer pixels per window unit (2 on a high-density display); the drawing surface's
    /// height comes from Screen::Height(). A scale that is not a positive number is refused with a
    /// log line.
    static void SetFramebufferScale(Vec2 pixelsPerUnit);
    static void LeftButton(bool down, Vec2 windowPoint);
    static void CursorMoved(Vec2 windowPoint);
    /// The window lost focus: a held button is let go, and the world's components are told.
    static void FocusLost();
};

}  // namespace sb
