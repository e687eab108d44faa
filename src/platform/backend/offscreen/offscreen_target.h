#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/platform.h"

namespace sb {

/// An OpenGL ES 3 context with no display (EGL on Mesa's surfaceless platform) and an RGBA8
/// framebuffer with depth to draw into: how headless runs and tests see a frame.
class OffscreenTarget {
public:
    /// Null, with `error` saying why, when EGL or the context cannot start here.
    static std::unique_ptr<OffscreenTarget> Open(SurfaceSize size, std::string& error);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    SurfaceSize Size() const { return size_; }
    /// Makes the context current on this thread with the framebuffer bound.
    void Bind();
    /// What the framebuffer holds: RGBA, rows from the top, as an image file wants them.
    std::vector<uint8_t> ReadPixels();

    /// The EGL and GL objects, in the source.
    struct Egl;

private:
    OffscreenTarget(SurfaceSize size, std::unique_ptr<Egl> egl);

    SurfaceSize size_;
    std::unique_ptr<Egl> egl_;
};

}  // namespace sb
