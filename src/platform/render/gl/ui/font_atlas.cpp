#include "platform/render/gl/ui/font_atlas.h"

#include <algorithm>
#include <cmath>

// Static: the painter is the font's only reader, and another library may carry its own copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace sb {

namespace {

// What the atlas holds: printable ASCII, then the printable half of Latin-1.
constexpr uint32_t kAsciiFirst = 32, kAsciiLast = 126;
constexpr uint32_t kLatinFirst = 160, kLatinLast = 255;
constexpr int kAsciiCount = kAsciiLast - kAsciiFirst + 1;
constexpr int kGlyphCount = kAsciiCount + (kLatinLast - kLatinFirst + 1);

// The distance field reaches this many pixels beyond each outline: room for the smoothing of the
// edge when the text is drawn smaller or larger than it was baked.
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / kPadding;
constexpr int kAtlasWidth = 1024;
// Free pixels between glyphs, so linear filtering never reads a neighbour.
constexpr int kGap = 1;

uint32_t CodepointOfSlot(int slot) {
    return slot < kAsciiCount ? kAsciiFirst + slot : kLatinFirst + (slot - kAsciiCount);
}

struct Bitmap {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
};

}  // namespace

int FontAtlas::Slot(uint32_t codepoint) {
    if (codepoint >= kAsciiFirst && codepoint <= kAsciiLast) return static_cast<int>(codepoint - kAsciiFirst);
    if (codepoint >= kLatinFirst && codepoint <= kLatinLast)
        return kAsciiCount + static_cast<int>(codepoint - kLatinFirst);
    return -1;
}

bool FontAtlas::Bake(const unsigned char* data, std::size_t size) {
    stbtt_fontinfo font;
    if (size < 12 || stbtt_GetNumberOfFonts(data) < 1 ||
        !stbtt_InitFont(&font, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return false;
    const float scale = stbtt_ScaleForPixelHeight(&font, kBakeHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineGap_ = lineGap * scale;

    // Each glyph's field, then shelves of them left to right, a new shelf when a row is full.
    Bitmap bitmaps[kGlyphCount];
    int glyphIndex[kGlyphCount];
    glyphs_.assign(kGlyphCount, Glyph{});
    struct Place {
        int x = 0, y = 0;
    } places[kGlyphCount];
    int penX = kGap, shelfY = kGap, shelfHeight = 0;
    for (int slot = 0; slot < kGlyphCount; ++slot) {
        const uint32_t codepoint = CodepointOfSlot(slot);
        glyphIndex[slot] = stbtt_FindGlyphIndex(&font, static_cast<int>(codepoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font, glyphIndex[slot], &advance, &bearing);
        glyphs_[slot].advance = advance * scale;
        Bitmap& b = bitmaps[slot];
        if (glyphIndex[slot] == 0) continue;  // the font lacks it: shown as '?' below
        b.pixels = stbtt_GetGlyphSDF(&font, scale, glyphIndex[slot], kPadding, kOnEdge, kDistanceScale, &b.width,
                                     &b.height, &b.xOffset, &b.yOffset);
        if (!b.pixels) continue;
        if (penX + b.width + kGap > kAtlasWidth) {
            penX = kGap;
            shelfY += shelfHeight + kGap;
            shelfHeight = 0;
        }
        places[slot] = {penX, shelfY};
        penX += b.width + kGap;
        shelfHeight = std::max(shelfHeight, b.height);
    }
    width_ = kAtlasWidth;
    height_ = (shelfY + shelfHeight + kGap + 3) / 4 * 4;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);

    for (int slot = 0; slot < kGlyphCount; ++slot) {
        Bitmap& b = bitmaps[slot];
        if (!b.pixels) continue;
        const Place p = places[slot];
        for (int row = 0; row < b.height; ++row)
            std::copy_n(b.pixels + row * b.width, b.width,
                        pixels_.begin() + static_cast<ptrdiff_t>((p.y + row) * width_ + p.x));
        stbtt_FreeSDF(b.pixels, nullptr);
        // The bitmap's first row is the glyph's top, and it went to the lower texture row.
        Glyph& g = glyphs_[slot];
        g.visible = true;
        g.box = {static_cast<float>(b.xOffset), static_cast<float>(-b.yOffset - b.height), static_cast<float>(b.width),
                 static_cast<float>(b.height)};
        g.uvLow = {static_cast<float>(p.x) / width_, static_cast<float>(p.y + b.height) / height_};
        g.uvHigh = {static_cast<float>(p.x + b.width) / width_, static_cast<float>(p.y) / height_};
    }

    const Glyph question = glyphs_[Slot('?')];
    for (int slot = 0; slot < kGlyphCount; ++slot)
        if (glyphIndex[slot] == 0) glyphs_[slot] = question;

    kerning_.assign(static_cast<size_t>(kAsciiCount) * kAsciiCount, 0);
    for (int left = 0; left < kAsciiCount; ++left)
        for (int right = 0; right < kAsciiCount; ++right)
            kerning_[static_cast<size_t>(left) * kAsciiCount + right] =
                stbtt_GetGlyphKernAdvance(&font, glyphIndex[left], glyphIndex[right]) * scale;
    return true;
}

const Glyph& FontAtlas::Find(uint32_t codepoint) const {
    static const Glyph kNone;
    if (glyphs_.empty()) return kNone;
    const int slot = Slot(codepoint);
    return glyphs_[slot >= 0 ? slot : Slot('?')];
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
    const int a = Slot(left), b = Slot(right);
    if (kerning_.empty() || a < 0 || b < 0 || a >= kAsciiCount || b >= kAsciiCount) return 0;
    return kerning_[static_cast<size_t>(a) * kAsciiCount + b];
}

uint32_t NextCodepoint(const char*& at, const char* end) {
    constexpr uint32_t kReplacement = 0xFFFD;
    const auto byte = [](const char* p) { return static_cast<uint32_t>(static_cast<unsigned char>(*p)); };
    const uint32_t first = byte(at++);
    if (first < 0x80) return first;
    const int more = first >= 0xF8 ? -1 : first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC2 ? 1 : -1;
    if (more < 0) return kReplacement;
    uint32_t codepoint = first & (0x3F >> more);
    for (int left = more; left > 0; --left) {
        if (at == end || (byte(at) & 0xC0) != 0x80) return kReplacement;
        codepoint = codepoint << 6 | (byte(at++) & 0x3F);
    }
    return codepoint;
}

}  // namespace sb
