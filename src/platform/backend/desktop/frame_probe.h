#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend/platform.h"

namespace sb {

/// A test's look at one drawn frame without a screenshot: STILLBLADE_FRAME_PROBE=FRAME:FILE makes
/// the desktop read back that frame and write, as one JSON object, its size, the colour of its
/// middle and corner pixels and how many pixels differ from the corner.
struct FrameProbe {
    uint64_t frame = 0;
    std::string file;

    /// The probe the environment asks for; nothing when it asks for none or cannot be read (logged).
    static std::optional<FrameProbe> FromEnvironment();
    /// Reads the current context's bound framebuffer of `size` and writes the file; false, logged,
    /// when it cannot be written.
    bool Write(SurfaceSize size) const;
};

}  // namespace sb
