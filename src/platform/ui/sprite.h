#pragma once

#include <cstdint>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/vec.h"

namespace sb {

/// A picture for an image: which content it names, and where the renderer finds it. A plain value,
/// so swapping an image's sprite is an assignment.
struct Sprite {
    /// The content's name for it; empty for no sprite (the image draws its colour only).
    std::string name;
    /// The renderer's texture, 0 until the renderer has loaded it.
    uint32_t texture = 0;
    /// The part of the texture it covers, in texture coordinates (0..1).
    Rect uv{0, 0, 1, 1};
    /// Its natural size in pixels.
    Vec2 size;

    bool Empty() const { return name.empty(); }
    bool operator==(const Sprite& other) const {
        return name == other.name && texture == other.texture && uv == other.uv && size == other.size;
    }
    bool operator!=(const Sprite& other) const { return !(*this == other); }
};

}  // namespace sb
