#pragma once

// The UI font's glyphs baked once into one atlas of signed distances, so text stays sharp at every
// size from one small texture. GL-free: the painter uploads the pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/vec.h"

namespace sb {

/// One baked glyph, measured in the bake's pixels with y up and the pen at the baseline.
struct Glyph {
    float advance = 0;
    /// The quad that covers the glyph's distance field, from the pen (empty for a space).
    Rect box;
    /// The atlas's texture coordinates at the quad's lower-left and upper-right corners.
    Vec2 uvLow, uvHigh;
    bool visible = false;
};

class FontAtlas {
public:
    /// The text height the glyphs are baked at: the font's ascent to descent, in atlas pixels.
    static constexpr float kBakeHeight = 48;

    /// Reads a TrueType font and bakes printable ASCII and Latin-1; false when the data is no font.
    bool Bake(const unsigned char* data, std::size_t size);

    /// The glyph of a code point; one the atlas lacks shows as '?'.
    const Glyph& Find(uint32_t codepoint) const;
    /// The advance's correction between two neighbours (a kerning pair), in bake pixels.
    float Kerning(uint32_t left, uint32_t right) const;
    float Ascent() const { return ascent_; }
    /// Below the baseline: negative.
    float Descent() const { return descent_; }
    float LineGap() const { return lineGap_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// One byte a pixel, rows from the first texture row: the distance to the glyph's edge, 128 on it,
    /// higher inside.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    static int Slot(uint32_t codepoint);

    std::vector<Glyph> glyphs_;
    std::vector<float> kerning_;  // ASCII pairs only: the pairs labels show
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

/// Reads one code point of UTF-8 at `at` and moves past it; a broken sequence reads as U+FFFD.
uint32_t NextCodepoint(const char*& at, const char* end);

}  // namespace sb
