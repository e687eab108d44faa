#pragma once

#include "platform/backend/platform.h"

namespace sb {

/// The desktop's one window (GLFW 3) with its OpenGL ES 3 context. Its callbacks feed the
/// pointer: the left mouse button is the finger, the space bar a tap in the middle of the window;
/// Escape asks to quit, and a focus change reaches the current world.
struct DesktopWindow {
    /// Opens the window at `size` (window units) with `title`, resizable, its context current.
    /// False, with one log line, where there is no display or no OpenGL ES 3.
    static bool Open(SurfaceSize size, const char* title);
    static void Close();
    static bool IsOpen();
    /// The window's events since the last call reach their callbacks.
    static void PollEvents();
    /// The window was closed or Escape pressed.
    static bool WantsToClose();
    /// The framebuffer in pixels; the mouse's scale follows it.
    static SurfaceSize FramebufferSize();
    static void MakeCurrent();
    static void SwapBuffers();
};

}  // namespace sb
