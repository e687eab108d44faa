#pragma once

// Frames drawn offscreen for image tests: one target for the whole test program (the renderer
// lives in the first GL context it draws in), the frame's pixels, and what the checks measure.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/platform.h"

namespace sb {
class OffscreenTarget;
class World;
}  // namespace sb

/// RGBA pixels, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    /// The mean of 0.299 R + 0.587 G + 0.114 B over the image, 0 to 255.
    double MeanLuma() const;
    /// How many different colours it holds, each channel taken to 16 levels.
    int ColourCount() const;
};

/// Makes the program's target, of `size` (the first size asked for); false, with `error` saying
/// why, where EGL cannot start here.
bool OffscreenAvailable(sb::SurfaceSize size, std::string& error);
/// The program's target, once OffscreenAvailable has made it.
sb::OffscreenTarget& SharedOffscreenTarget();
/// Draws `world` with DrawWorldFrame into the program's target and reads it back.
Image DrawOffscreen(sb::World& world);

/// Where two images of one size differ by more than `tolerance` in some channel: true at each pixel.
std::vector<bool> DifferingPixels(const Image& a, const Image& b, int tolerance = 0);
/// The largest difference of any channel of any pixel, and how many pixels differ by more than
/// `tolerance`.
struct ImageDifference {
    int largest = 0;
    int pixelsOver = 0;
};
ImageDifference Compare(const Image& a, const Image& b, int tolerance);

bool ReadPngImage(const std::string& path, Image& image, std::string& error);
bool WritePngImage(const std::string& path, const Image& image, std::string& error);

/// Skips the test, saying why, where EGL cannot start (a machine without Mesa's drivers).
#define SKIP_WITHOUT_OFFSCREEN(size)                                                   \
    do {                                                                               \
        std::string offscreenError;                                                    \
        if (!OffscreenAvailable(size, offscreenError)) GTEST_SKIP() << offscreenError; \
    } while (false)
