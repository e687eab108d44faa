#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/vec.h"
#include "platform/render/texture.h"

/// A small painter for the screens' sprites: shapes given as signed distances (in pixels, below 0
/// inside) are laid over one another with a pixel of soft edge, so the pictures stay smooth when the
/// canvas scales them. Coordinates are pixels from the bottom left, as the texture's rows run.
class ScreenPaint {
public:
    struct Rgba {
        uint8_t r, g, b, a = 255;
    };
    /// A signed distance, and the box (pixels) outside which it is surely outside: only that box
    /// is painted, so many small shapes on one texture cost little.
    struct Shape {
        std::function<float(sb::Vec2)> distance;
        sb::Vec2 min, max;
        float operator()(sb::Vec2 p) const { return distance(p); }
    };

    ScreenPaint(int width, int height);

    /// Lays `color` over what is painted wherever `shape` is inside.
    void Fill(const Shape& shape, Rgba color);
    /// Makes what is painted clear again wherever `shape` is inside: a hole.
    void Cut(const Shape& shape);

    std::shared_ptr<const sb::Texture> Finish(std::string name) const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Span {
        int x0, y0, x1, y1;  // the pixels painted, x0..x1 - 1 by y0..y1 - 1
    };
    Span SpanOf(const Shape& shape) const;

    int width_;
    int height_;
    std::vector<float> pixels_;  // premultiplied RGBA, 0..1
};

/// The distances the sprites are made of.
namespace shapes2d {
ScreenPaint::Shape Circle(sb::Vec2 centre, float radius);
/// A box of half-size `half` about `centre` with corners rounded by `corner`.
ScreenPaint::Shape Box(sb::Vec2 centre, sb::Vec2 half, float corner = 0);
/// A stroke of width 2 x `radius` from `a` to `b`, round at both ends.
ScreenPaint::Shape Capsule(sb::Vec2 a, sb::Vec2 b, float radius);
/// A closed polygon, its corners in either order.
ScreenPaint::Shape Polygon(std::vector<sb::Vec2> corners);
/// The outline of `shape`, `width` wide, centred on its edge.
ScreenPaint::Shape Outline(ScreenPaint::Shape shape, float width);
/// A star of `points` points about `centre`, the first pointing up.
ScreenPaint::Shape Star(sb::Vec2 centre, int points, float outer, float inner, float turn = 0);
}  // namespace shapes2d
