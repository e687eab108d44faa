#pragma once

// The UI font's glyphs baked once into one atlas of signed distances, so text stays sharp at every
// size from one small texture. GL-free: the painter uploads the pixels.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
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

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads a TrueType font (`data` must outlive the atlas), places every glyph of printable ASCII
    /// and Latin-1 in the atlas and draws only '?'; false when the data is no font.
    bool Bake(const unsigned char* data, std::size_t size);
    /// Draws the glyphs of `text` that are placed but not drawn yet: each glyph waits for its first
    /// use, as drawing them all would hold the first frame back. True when it drew any, so the
    /// atlas's pixels changed.
    bool Prepare(std::string_view text);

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
    struct Face;
    struct Place {
        int x = 0, y = 0, width = 0, height = 0;
        int glyph = 0;  // the font's index; 0 where the font lacks the letter
        bool drawn = false;
    };
    static int Slot(uint32_t codepoint);
    void Draw(Place& place);

    std::unique_ptr<Face> face_;
    std::vector<Glyph> glyphs_;
    std::vector<Place> places_;
    std::vector<float> kerning_;  // ASCII pairs only: the pairs labels show
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

/// Reads one code point of UTF-8 at `at` and moves past it; a broken sequence reads as U+FFFD.
uint32_t NextCodepoint(const char*& at, const char* end);

}  // namespace sb
