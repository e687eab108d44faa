#pragma once

namespace sb {

/// The size of the drawing surface in pixels: the window, the browser canvas, or the headless
/// runner's chosen size. The platform sets it; cameras, the UI canvas and the pointer read it.
class Screen {
public:
    /// A phone held upright: the size until the platform says otherwise.
    static constexpr int kStartWidth = 1080;
    static constexpr int kStartHeight = 1920;

    static int Width();
    static int Height();
    /// Sizes below one pixel are raised to one, so aspect ratios never divide by zero.
    static void SetSize(int width, int height);
};

}  // namespace sb
