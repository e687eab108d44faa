#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/gl/gl.h"
#include "platform/render/texture.h"

namespace sb {

/// The GL textures of the engine's Texture data: each uploaded the first time it is drawn and again
/// when its version, size or pixel storage changes; one not drawn for a while is let go.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    ~TextureCache();

    /// Makes the 1 x 1 white texture that stands for "no texture".
    void Start();
    /// The GL texture to draw `texture` with (white for null, or for pixels that do not fill
    /// its size, logged once).
    GLuint Get(const Texture* texture, uint64_t frame);
    /// Lets go of the textures not drawn in the last few seconds of frames.
    void DropUnused(uint64_t frame);
    /// How many times pixels were sent to GL: a frame that changed no texture sends none.
    uint64_t Uploads() const { return uploads_; }

private:
    struct Entry {
        const Texture* texture = nullptr;
        GLuint name = 0;
        uint32_t version = 0;
        const uint8_t* pixels = nullptr;
        int width = 0, height = 0;
        uint64_t lastDrawn = 0;
        bool refused = false;
    };
    void Upload(Entry& entry);

    std::vector<Entry> entries_;
    GLuint white_ = 0;
    uint64_t uploads_ = 0;
};

}  // namespace sb
