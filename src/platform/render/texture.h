#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {

/// An image that materials show: RGBA8 pixels, row by row from the bottom.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    /// Raised by whoever changes the pixels or the size, so the renderer uploads them again; an
    /// unchanged texture is uploaded once.
    uint32_t version = 0;
};

}  // namespace sb
