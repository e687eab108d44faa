#pragma once

// Drawing without a display for the painter's tests: one OpenGL ES 3 context on Mesa's surfaceless
// EGL, made at the first use and kept for the whole test program (what the painter uploads lives in
// it), and a framebuffer of the size a test asks for, read back as pixels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/color.h"

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

/// What a framebuffer held, rows from the bottom (as GL reads them, and as the UI lays out).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;

    Rgba8 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

/// Empty when the context is up; otherwise why it could not start.
const std::string& OffscreenUnavailable();

/// An RGBA8 framebuffer bound for drawing while it lives.
class TestFramebuffer {
public:
    TestFramebuffer(int width, int height);
    ~TestFramebuffer();
    TestFramebuffer(const TestFramebuffer&) = delete;
    TestFramebuffer& operator=(const TestFramebuffer&) = delete;

    void Clear(sb::Color color);
    Picture Read() const;

private:
    int width_, height_;
    unsigned framebuffer_ = 0, colour_ = 0;
};
