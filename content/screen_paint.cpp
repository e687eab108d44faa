/*
 * Paints sprites in memory from signed distances, collecting them in a float buffer that is turned
 * into an 8-bit texture at the end. A shape pairs a distance function with a bounding box; Fill
 * and Cut walk the pixels around that box, sample the distance at each pixel's centre and turn it
 * into coverage. Calls act in order on what earlier ones left, so a Cut does not affect a later
 * Fill. Finish only reads the buffer, so painting can go on after it.
 */
#include "content/screen_paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"

namespace {

// A pixel of soft edge: how much of the pixel centred at `p` lies inside.
float Coverage(const ScreenPaint::Shape& shape, sb::Vec2 p) { return std::clamp(0.5f - shape(p), 0.0f, 1.0f); }

// Clamping `t` keeps the nearest point on the segment, which is what rounds a capsule's ends. When
// `a` and `b` coincide, `t` is 0 and the result is the distance to `a`, with no division by zero.
float SegmentDistance(sb::Vec2 p, sb::Vec2 a, sb::Vec2 b) {
    const sb::Vec2 ab = b - a;
    const float length2 = sb::Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(sb::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return sb::Length(p - (a + ab * t));
}

}  // namespace

ScreenPaint::ScreenPaint(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width * height * 4), 0.0f) {}

// Blends in premultiplied colour: the layer is weighted by its coverage, and what lies beneath by
// the rest. An opaque colour at coverage 0.25 adds a quarter of itself to three quarters of the
// old pixel.
void ScreenPaint::Fill(const Shape& shape, Rgba color) {
    const float a = color.a / 255.0f;
    const float r = color.r / 255.0f * a, g = color.g / 255.0f * a, b = color.b / 255.0f * a;
    const Span span = SpanOf(shape);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const float c = Coverage(shape, {x + 0.5f, y + 0.5f});
            if (c <= 0) continue;
            float* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
            const float keep = 1 - a * c;
            p[0] = r * c + p[0] * keep;
            p[1] = g * c + p[1] * keep;
            p[2] = b * c + p[2] * keep;
            p[3] = a * c + p[3] * keep;
        }
    }
}

// All four channels shrink by the same factor, so along the hole's soft edge the alpha falls while
// the colour Finish divides out stays the same.
void ScreenPaint::Cut(const Shape& shape) {
    const Span span = SpanOf(shape);
    for (int y = span.y0; y < span.y1; ++y) {
        for (int x = span.x0; x < span.x1; ++x) {
            const float keep = 1 - Coverage(shape, {x + 0.5f, y + 0.5f});
            float* p = &pixels_[static_cast<size_t>((y * width_ + x) * 4)];
            for (int i = 0; i < 4; ++i) p[i] *= keep;
        }
    }
}

ScreenPaint::Span ScreenPaint::SpanOf(const Shape& shape) const {
    // A pixel beyond the box for the soft edge.
    const auto clampTo = [](float v, int limit) { return std::clamp(static_cast<int>(std::floor(v)), 0, limit); };
    // The upper ends are exclusive: a circle about x = 10 with radius 3 spans columns 6 to 14. The
    // clamp keeps the loops inside the buffer, and a box far off the texture gives an empty span.
    return {clampTo(shape.min.x - 1, width_), clampTo(shape.min.y - 1, height_), clampTo(shape.max.x + 2, width_),
            clampTo(shape.max.y + 2, height_)};
}

std::shared_ptr<const sb::Texture> ScreenPaint::Finish(std::string name) const {
    auto texture = std::make_shared<sb::Texture>();
    texture->name = std::move(name);
    texture->width = width_;
    texture->height = height_;
    texture->pixels.resize(pixels_.size());
    // The painter blends straight alpha, so the colour is divided back out of the coverage.
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        // Unpainted pixels have alpha 0 and come out as clear black. Half-covered pure red is
        // stored as 0.5, 0, 0, 0.5 and leaves as 255, 0, 0, 128.
        const float a = pixels_[i + 3];
        for (size_t k = 0; k < 3; ++k) {
            const float c = a > 0 ? pixels_[i + k] / a : 0.0f;
            texture->pixels[i + k] = static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255));
        }
        texture->pixels[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return texture;
}

namespace shapes2d {

ScreenPaint::Shape Circle(sb::Vec2 centre, float radius) {
    return {[=](sb::Vec2 p) { return sb::Length(p - centre) - radius; }, centre - sb::Vec2{radius, radius},
            centre + sb::Vec2{radius, radius}};
}

// Measures to a box shrunk by `corner`, then takes `corner` off again, which rounds the corners.
// With half 10 x 10 and corner 2, the point 10, 10 from the centre gives 2.83 - 2 = 0.83, just
// outside. Keep `corner` within the smaller half-size, or the sides draw in.
ScreenPaint::Shape Box(sb::Vec2 centre, sb::Vec2 half, float corner) {
    return {[=](sb::Vec2 p) {
                const float qx = std::fabs(p.x - centre.x) - half.x + corner;
                const float qy = std::fabs(p.y - centre.y) - half.y + corner;
                const float outside = sb::Length(sb::Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)});
                return outside + std::min(std::max(qx, qy), 0.0f) - corner;
            },
            centre - half, centre + half};
}

ScreenPaint::Shape Capsule(sb::Vec2 a, sb::Vec2 b, float radius) {
    return {[=](sb::Vec2 p) { return SegmentDistance(p, a, b) - radius; },
            sb::Vec2{std::min(a.x, b.x), std::min(a.y, b.y)} - sb::Vec2{radius, radius},
            sb::Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} + sb::Vec2{radius, radius}};
}

// Needs at least one corner, since the bounds start from the first.
ScreenPaint::Shape Polygon(std::vector<sb::Vec2> corners) {
    sb::Vec2 low = corners.front(), high = corners.front();
    for (const sb::Vec2 c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {[corners = std::move(corners)](sb::Vec2 p) {
                float nearest = 1e9f;
                bool inside = false;
                for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    const sb::Vec2 a = corners[j], b = corners[i];
                    nearest = std::min(nearest, SegmentDistance(p, a, b));
                    // Each edge crossed to the right of `p` flips `inside`, so the winding does
                    // not matter. The first test also rules out level edges, whose height would be
                    // a zero divisor.
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                return inside ? -nearest : nearest;
            },
            low, high};
}

// A circle of radius 10 outlined 4 wide becomes a ring from 8 to 12, so the box grows by half the
// width. The bounds are taken before `shape` is moved into the lambda.
ScreenPaint::Shape Outline(ScreenPaint::Shape shape, float width) {
    const sb::Vec2 grow{width / 2, width / 2};
    const sb::Vec2 low = shape.min - grow, high = shape.max + grow;
    return {[shape = std::move(shape), width](sb::Vec2 p) { return std::fabs(shape(p)) - width / 2; }, low, high};
}

// Corners alternate between the outer and inner radius: five points give ten corners, 36 degrees
// apart. A positive `turn` rotates anticlockwise, and `points` must be at least 1 for Polygon to
// have a corner.
ScreenPaint::Shape Star(sb::Vec2 centre, int points, float outer, float inner, float turn) {
    std::vector<sb::Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float angle = (90 + turn) * sb::kDeg2Rad + sb::kPi * static_cast<float>(i) / static_cast<float>(points);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + sb::Vec2{sb::Cos(angle), sb::Sin(angle)} * radius);
    }
    return Polygon(std::move(corners));
}

}  // namespace shapes2d
