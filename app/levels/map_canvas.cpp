/*
 * Draws antialiased shapes and text into an RGBA image in memory, with y running down. Each shape
 * gives Shade a bounding box and a function for the signed distance to its outline, negative
 * inside. Shade turns that distance into a coverage for each pixel, and Blend mixes the colour in
 * by it. Text goes its own way to Blend, reading its distances from the font atlas. Later drawing
 * lies over earlier drawing.
 */
#include "levels/map_canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/ui/embedded_font.h"
#include "platform/render/gl/ui/font_atlas.h"

namespace {

// The atlas's distance field: 128 on the outline, this much more for each atlas pixel inside.
constexpr float kOnEdge = 128;
// A field value of 192 is 64 above the edge, so it lies 64 / 21.33 = 3 atlas pixels inside.
constexpr float kDistancePerPixel = 128.0f / 6.0f;

// Baked once for the process; its glyphs are drawn as texts first use them.
sb::FontAtlas& Font() {
    static sb::FontAtlas font;
    // A static initialiser runs on the first call only, which is what keeps later calls from
    // baking again.
    static const bool baked = font.Bake(sb::kUiFontData, sb::kUiFontSize);
    (void)baked;
    return font;
}

float Extent(sb::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Projects p onto the segment and clamps to its ends. From (0,0) to (10,0), the point (13,4) gives
// t = 1.3, clamped to 1, and the distance 5 to the end. A segment without length counts as the
// point a, which avoids dividing by zero.
float SegmentDistance(sb::Vec2 p, sb::Vec2 a, sb::Vec2 b) {
    const sb::Vec2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t = lengthSquared > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Extent({ap.x - ab.x * t, ap.y - ab.y * t});
}

}  // namespace

// Four bytes a pixel, row after row without padding. The cast comes first so that the product is
// computed in size_t, not int.
MapCanvas::MapCanvas(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = background.r;
        pixels_[i + 1] = background.g;
        pixels_[i + 2] = background.b;
        pixels_[i + 3] = background.a;
    }
}

// Does not check its range: x and y must lie inside the picture.
Rgba MapCanvas::At(int x, int y) const {
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Needs x and y inside the picture; Shade and Text clip their loops before calling it.
void MapCanvas::Blend(int x, int y, Rgba colour, float coverage) {
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float alpha = coverage * colour.a / 255.0f;
    const auto mix = [alpha](uint8_t under, uint8_t over) {
        // Half coverage of an opaque 100 over 200 gives 200 + (100 - 200) * 0.5 = 150.
        return static_cast<uint8_t>(std::lround(under + (over - under) * alpha));
    };
    p[0] = mix(p[0], colour.r);
    p[1] = mix(p[1], colour.g);
    p[2] = mix(p[2], colour.b);
    // Alpha moves towards 255 whatever the colour's own alpha, so an opaque background stays
    // opaque.
    p[3] = mix(p[3], 255);
}

// The box must hold the whole shape, since pixels well outside it are never asked for their
// distance.
template <typename Distance>
void MapCanvas::Shade(sb::Vec2 low, sb::Vec2 high, Rgba colour, const Distance& distance) {
    // One pixel of margin leaves room for the soft edge. Clipping to the picture makes the loops
    // empty for a shape wholly outside it.
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(high.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(high.y)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured at the pixel's centre: on the outline coverage is 0.5, half a pixel inside
            // it reaches 1, and half a pixel outside it is 0.
            const float coverage = std::clamp(0.5f - distance(sb::Vec2{x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, colour, coverage);
        }
}

void MapCanvas::FillRect(sb::Vec2 low, sb::Vec2 high, Rgba colour) {
    Shade(low, high, colour, [&](sb::Vec2 p) {
        // The largest of the four side distances decides. In a square from 0 to 10, the point
        // (3,5) gives max(-3, -7, -5, -5) = -3, so it is 3 inside.
        return std::max(std::max(low.x - p.x, p.x - high.x), std::max(low.y - p.y, p.y - high.y));
    });
}

void MapCanvas::FillCircle(sb::Vec2 centre, float radius, Rgba colour) {
    Shade({centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}, colour, [&](sb::Vec2 p) {
        return Extent({p.x - centre.x, p.y - centre.y}) - radius;
    });
}

void MapCanvas::Ring(sb::Vec2 centre, float radius, float width, Rgba colour) {
    const float outer = radius + width / 2;
    Shade({centre.x - outer, centre.y - outer}, {centre.x + outer, centre.y + outer}, colour, [&](sb::Vec2 p) {
        // Distance from the circle's line, less half the band. With radius 10 and width 4, a point
        // 13 from the centre gives 3 - 2 = 1, just outside.
        return std::fabs(Extent({p.x - centre.x, p.y - centre.y}) - radius) - width / 2;
    });
}

void MapCanvas::Line(sb::Vec2 from, sb::Vec2 to, float width, Rgba colour) {
    const float half = width / 2;
    // The ends may come in either order, hence min and max. Distance to a segment makes the line's
    // ends round, and the box grows by half the width to hold them.
    Shade({std::min(from.x, to.x) - half, std::min(from.y, to.y) - half},
          {std::max(from.x, to.x) + half, std::max(from.y, to.y) + half}, colour,
          [&](sb::Vec2 p) { return SegmentDistance(p, from, to) - half; });
}

void MapCanvas::Arrow(sb::Vec2 from, sb::Vec2 to, float width, float headLength, Rgba colour) {
    const sb::Vec2 along{to.x - from.x, to.y - from.y};
    const float length = Extent(along);
    // Without a length there is no direction, and the division below would be by zero.
    if (length <= 0) return;
    const sb::Vec2 unit{along.x / length, along.y / length}, side{-unit.y, unit.x};
    // A short arrow gets a shorter head, so its base never falls behind `from`.
    const float head = std::min(headLength, length);
    const sb::Vec2 base{to.x - unit.x * head, to.y - unit.y * head};
    // The shaft runs on to the middle of the head, so the two overlap and leave no gap at the
    // base.
    Line(from, {to.x - unit.x * head * 0.5f, to.y - unit.y * head * 0.5f}, width, colour);
    const float halfHead = head * 0.5f;
    FillPolygon({to,
                 {base.x + side.x * halfHead, base.y + side.y * halfHead},
                 {base.x - side.x * halfHead, base.y - side.y * halfHead}},
                colour);
}

void MapCanvas::FillPolygon(const std::vector<sb::Vec2>& points, Rgba colour) {
    if (points.size() < 3) return;
    sb::Vec2 low = points.front(), high = points.front();
    for (const sb::Vec2& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    Shade(low, high, colour, [&](sb::Vec2 p) {
        bool inside = false;
        float nearest = 1e30f;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const sb::Vec2 a = points[i], b = points[j];
            // Flips at each edge crossed by a ray towards greater x, so an odd count means inside.
            // Comparing both ends with the same > counts a shared corner once and skips level
            // edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
            nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        return inside ? -nearest : nearest;
    });
}

// Adds up kerning and advances scaled from the bake height, so the width ends at the last advance
// and not at the last visible pixel.
float MapCanvas::TextWidth(std::string_view text, float height) {
    sb::FontAtlas& font = Font();
    const float scale = height / sb::FontAtlas::kBakeHeight;
    float pen = 0;
    uint32_t previous = 0;
    for (const char *at = text.data(), *end = at + text.size(); at != end;) {
        const uint32_t codepoint = sb::NextCodepoint(at, end);
        pen += (font.Kerning(previous, codepoint) + font.Find(codepoint).advance) * scale;
        previous = codepoint;
    }
    return pen;
}

float MapCanvas::Text(sb::Vec2 at, std::string_view text, float height, Rgba colour) {
    sb::FontAtlas& font = Font();
    // Comes before the field and its size are read, because glyphs are drawn into the atlas when a
    // text first uses them.
    font.Prepare(text);
    const float scale = height / sb::FontAtlas::kBakeHeight;
    const std::vector<uint8_t>& field = font.Pixels();
    const int fieldWidth = font.Width(), fieldHeight = font.Height();
    // The field between its pixels' centres, read as a texture's linear filter reads it.
    const auto sample = [&](float x, float y) {
        // Pixel centres lie at halves: x = 3.5 reads pixel 3 alone, and x = 4 mixes pixels 3 and 4
        // equally. The clamp repeats the border pixels beyond the edge.
        x = std::clamp(x - 0.5f, 0.0f, fieldWidth - 1.0f);
        y = std::clamp(y - 0.5f, 0.0f, fieldHeight - 1.0f);
        const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
        const int x1 = std::min(x0 + 1, fieldWidth - 1), y1 = std::min(y0 + 1, fieldHeight - 1);
        const float fx = x - x0, fy = y - y0;
        const auto f = [&](int px, int py) {
            return static_cast<float>(field[static_cast<size_t>(py) * fieldWidth + px]);
        };
        return (f(x0, y0) * (1 - fx) + f(x1, y0) * fx) * (1 - fy) + (f(x0, y1) * (1 - fx) + f(x1, y1) * fx) * fy;
    };
    float pen = at.x;
    uint32_t previous = 0;
    for (const char *next = text.data(), *end = next + text.size(); next != end;) {
        const uint32_t codepoint = sb::NextCodepoint(next, end);
        pen += font.Kerning(previous, codepoint) * scale;
        previous = codepoint;
        const sb::Glyph& glyph = font.Find(codepoint);
        // A glyph that is not visible still moves the pen by its advance.
        if (glyph.visible) {
            // The glyph's box is measured with y up from the baseline; the picture's y runs down.
            const float left = pen + glyph.box.x * scale, width = glyph.box.width * scale;
            // at.y is the baseline. With at.y 100, box.y -5, height 30 and scale 0.5, the top is
            // 100 - 25 * 0.5 = 87.5 and the box is 15 tall.
            const float top = at.y - (glyph.box.y + glyph.box.height) * scale, tall = glyph.box.height * scale;
            const int x0 = std::max(0, static_cast<int>(std::floor(left)));
            const int y0 = std::max(0, static_cast<int>(std::floor(top)));
            const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(left + width)));
            const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(top + tall)));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float u = (x + 0.5f - left) / width, v = (y + 0.5f - top) / tall;
                    // The loop's bounds are rounded outwards, so some pixel centres fall outside
                    // the glyph's box; reading there could pick up a neighbour in the atlas.
                    if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                    const float fieldX = (glyph.uvLow.x + u * (glyph.uvHigh.x - glyph.uvLow.x)) * fieldWidth;
                    // v is 0 at the top of the box, which belongs to uvHigh.y, so the row is read
                    // from high to low.
                    const float fieldY = (glyph.uvHigh.y + v * (glyph.uvLow.y - glyph.uvHigh.y)) * fieldHeight;
                    // Turns the field value into atlas pixels, then into picture pixels, so the
                    // edge stays about one pixel soft at any text height.
                    const float inside = (sample(fieldX, fieldY) - kOnEdge) * scale / kDistancePerPixel;
                    const float coverage = std::clamp(0.5f + inside, 0.0f, 1.0f);
                    if (coverage > 0) Blend(x, y, colour, coverage);
                }
        }
        pen += glyph.advance * scale;
    }
    // The x where the pen stopped, so a following text can start there.
    return pen;
}
