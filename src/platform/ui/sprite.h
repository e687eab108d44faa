#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/vec.h"

namespace sb {

struct Texture;

/// A picture for an image: which content it names, and where the renderer finds it. A plain value,
/// so swapping an image's sprite is an assignment.
struct Sprite {
    /// The content's name for it; empty for no sprite (the image draws its colour only).
    std::string name;
    /// The pixels the renderer uploads (again only when their version is raised) and draws; the
    /// content makes them in code.
    std::shared_ptr<const Texture> image;
    /// A texture the renderer already holds, by its GL name, for a sprite without `image`; 0 for none.
    uint32_t texture = 0;
    /// The part of the texture it covers, in texture coordinates (0..1).
    Rect uv{0, 0, 1, 1};
    /// Its natural size in pixels.
    Vec2 size;

    bool Empty() const { return name.empty(); }
    bool operator==(const Sprite& other) const {
        return name == other.name && image == other.image && texture == other.texture && uv == other.uv &&
               size == other.size;
    }
    bool operator!=(const Sprite& other) const { return !(*this == other); }
};

}  // namespace sb
