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

}  // namespace

struct FontAtlas::Face {
    stbtt_fontinfo info;
    float scale = 0;
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

int FontAtlas::Slot(uint32_t codepoint) {
    if (codepoint >= kAsciiFirst && codepoint <= kAsciiLast) return static_cast<int>(codepoint - kAsciiFirst);
    if (codepoint >= kLatinFirst && codepoint <= kLatinLast)
        return kAsciiCount + static_cast<int>(codepoint - kLatinFirst);
    return -1;
}

bool FontAtlas::Bake(const unsigned char* data, std::size_t size) {
    auto face = std::make_unique<Face>();
    if (size < 12 || stbtt_GetNumberOfFonts(data) < 1 ||
        !stbtt_InitFont(&face->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        return false;
    const stbtt_fontinfo& font = face->info;
    const float scale = face->scale = stbtt_ScaleForPixelHeight(&font, kBakeHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    ascent_ = ascent * scale;
    descent_ = descent * scale;
    lineGap_ = lineGap * scale;

    // Each glyph's box (its outline's, padded by the field's reach) placed on shelves left to right,
    // a new shelf when a row is full; the boxes are what the distance fields will fill.
    glyphs_.assign(kGlyphCount, Glyph{});
    places_.assign(kGlyphCount, Place{});
    int penX = kGap, shelfY = kGap, shelfHeight = 0;
    for (int slot = 0; slot < kGlyphCount; ++slot) {
        Place& place = places_[slot];
        place.glyph = stbtt_FindGlyphIndex(&font, static_cast<int>(CodepointOfSlot(slot)));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&font, place.glyph, &advance, &bearing);
        Glyph& g = glyphs_[slot];
        g.advance = advance * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&font, place.glyph, scale, scale, &x0, &y0, &x1, &y1);
        if (place.glyph == 0 || x0 == x1 || y0 == y1) continue;  // lacking (shown as '?' below) or blank
        place.width = x1 - x0 + 2 * kPadding;
        place.height = y1 - y0 + 2 * kPadding;
        if (penX + place.width + kGap > kAtlasWidth) {
            penX = kGap;
            shelfY += shelfHeight + kGap;
            shelfHeight = 0;
        }
        place.x = penX;
        place.y = shelfY;
        penX += place.width + kGap;
        shelfHeight = std::max(shelfHeight, place.height);
        // Bitmap rows run down from the glyph's top, which goes to the lower texture row.
        g.visible = true;
        g.box = {static_cast<float>(x0 - kPadding), static_cast<float>(-y1 - kPadding), static_cast<float>(place.width),
                 static_cast<float>(place.height)};
    }
    width_ = kAtlasWidth;
    height_ = (shelfY + shelfHeight + kGap + 3) / 4 * 4;
    pixels_.assign(static_cast<size_t>(width_) * height_, 0);
    for (int slot = 0; slot < kGlyphCount; ++slot) {
        const Place& p = places_[slot];
        Glyph& g = glyphs_[slot];
        g.uvLow = {static_cast<float>(p.x) / width_, static_cast<float>(p.y + p.height) / height_};
        g.uvHigh = {static_cast<float>(p.x + p.width) / width_, static_cast<float>(p.y) / height_};
    }
    const Glyph question = glyphs_[Slot('?')];
    for (int slot = 0; slot < kGlyphCount; ++slot)
        if (places_[slot].glyph == 0) glyphs_[slot] = question;

    kerning_.assign(static_cast<size_t>(kAsciiCount) * kAsciiCount, 0);
    for (int left = 0; left < kAsciiCount; ++left)
        for (int right = 0; right < kAsciiCount; ++right)
            kerning_[static_cast<size_t>(left) * kAsciiCount + right] =
                stbtt_GetGlyphKernAdvance(&font, places_[left].glyph, places_[right].glyph) * scale;

    face_ = std::move(face);
    // Glyphs are drawn at their first use (a screen shows a few dozen); '?' stands in for every
    // letter the font lacks, so it is drawn now.
    Draw(places_[Slot('?')]);
    return true;
}

void FontAtlas::Draw(Place& place) {
    place.drawn = true;
    if (place.width == 0) return;
    int width = 0, height = 0, xOffset = 0, yOffset = 0;
    unsigned char* field = stbtt_GetGlyphSDF(&face_->info, face_->scale, place.glyph, kPadding, kOnEdge, kDistanceScale,
                                             &width, &height, &xOffset, &yOffset);
    if (!field) return;
    // The field comes from the same box the place was made for; never past the place, whatever it says.
    const int rows = std::min(height, place.height), columns = std::min(width, place.width);
    for (int row = 0; row < rows; ++row)
        std::copy_n(field + row * width, columns,
                    pixels_.begin() + static_cast<ptrdiff_t>((place.y + row) * width_ + place.x));
    stbtt_FreeSDF(field, nullptr);
}

bool FontAtlas::Prepare(std::string_view text) {
    if (!face_) return false;
    bool drew = false;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const int slot = Slot(NextCodepoint(at, end));
        if (slot < 0 || places_[slot].drawn) continue;
        Draw(places_[slot]);
        drew = true;
    }
    return drew;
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
