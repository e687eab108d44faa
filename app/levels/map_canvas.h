#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/vec.h"

/// A colour of a map's pixels, 0 to 255 a channel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

/// An RGBA picture drawn in software, rows from the top, x to the right and y down, in pixels:
/// what a map is drawn on, so that it needs no GPU. Shapes are smoothed over a pixel at their edge
/// and blended over what is there; a pixel a shape covers whole takes its colour exactly.
class MapCanvas {
public:
    MapCanvas(int width, int height, Rgba background);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    Rgba At(int x, int y) const;

    void FillRect(sb::Vec2 low, sb::Vec2 high, Rgba colour);
    void FillCircle(sb::Vec2 centre, float radius, Rgba colour);
    /// A circle's outline, `width` across, centred on the radius.
    void Ring(sb::Vec2 centre, float radius, float width, Rgba colour);
    /// A straight stroke with round ends.
    void Line(sb::Vec2 from, sb::Vec2 to, float width, Rgba colour);
    /// A line with a filled head at `to`.
    void Arrow(sb::Vec2 from, sb::Vec2 to, float width, float headLength, Rgba colour);
    /// A filled polygon (its points in either turning order; it need not be convex).
    void FillPolygon(const std::vector<sb::Vec2>& points, Rgba colour);

    /// Text in the UI's typeface, `height` pixels from ascent to descent, its baseline's left end at
    /// `at`. Returns the pen's x after the last letter.
    float Text(sb::Vec2 at, std::string_view text, float height, Rgba colour);
    /// How wide Text would draw it.
    static float TextWidth(std::string_view text, float height);

private:
    /// Blends `colour` into one pixel over the share `coverage` (0 to 1) of it.
    void Blend(int x, int y, Rgba colour, float coverage);
    /// Every pixel of the box around low..high (grown by a pixel for the smoothing), with the signed
    /// distance from its centre to the shape's edge (below 0 inside) from `distance`.
    template <typename Distance>
    void Shade(sb::Vec2 low, sb::Vec2 high, Rgba colour, const Distance& distance);

    int width_, height_;
    std::vector<uint8_t> pixels_;
};
