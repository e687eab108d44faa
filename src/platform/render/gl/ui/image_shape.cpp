#include "platform/render/gl/ui/image_shape.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/core/portable_math.h"

namespace sb {

namespace {

// A point of the image given in its unit square (-1..1 on both axes, the centre at 0).
struct Square {
    const Rect& rect;
    const Rect& uv;
    Color color;

    UiVertex At(Vec2 q) const {
        const Vec2 p{rect.x + rect.width * (q.x + 1) * 0.5f, rect.y + rect.height * (q.y + 1) * 0.5f};
        const Vec2 t{uv.x + uv.width * (q.x + 1) * 0.5f, uv.y + uv.height * (q.y + 1) * 0.5f};
        return MakeUiVertex(p, t, color, UiPaint::Sprite);
    }
    void Triangle(std::vector<UiVertex>& out, Vec2 a, Vec2 b, Vec2 c) const {
        out.push_back(At(a));
        out.push_back(At(b));
        out.push_back(At(c));
    }
    // The part of the square between the corners `low` and `high`.
    void Quad(std::vector<UiVertex>& out, Vec2 low, Vec2 high) const {
        Triangle(out, low, {high.x, low.y}, high);
        Triangle(out, low, high, {low.x, high.y});
    }
};

// Where the ray from the centre at `degrees` leaves the unit square.
Vec2 EdgeAt(float degrees) {
    const float c = Cos(degrees * kDeg2Rad);
    const float s = Sin(degrees * kDeg2Rad);
    const float reach = std::max(std::fabs(c), std::fabs(s));
    return {c / reach, s / reach};
}

void Radial(std::vector<UiVertex>& out, const Square& square, const ImageFill& fill) {
    // Origins 0..3 start at the bottom, right, top and left; clockwise turns toward smaller angles.
    static constexpr float kStart[] = {-90, 0, 90, 180};
    const float start = kStart[fill.origin >= 0 && fill.origin <= 3 ? fill.origin : 0];
    const float turn = fill.clockwise ? -1.0f : 1.0f;
    const float sweep = fill.amount * 360;

    // The corners passed on the way, at 45 degrees past each side's middle, by how far along they lie.
    float passed[4];
    int count = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        const float along = std::fmod((corner - start) * turn + 720.0f, 360.0f);
        if (along < sweep) passed[count++] = along;
    }
    std::sort(passed, passed + count);

    Vec2 previous = EdgeAt(start);
    const auto fanTo = [&](Vec2 next) {
        square.Triangle(out, {0, 0}, previous, next);
        previous = next;
    };
    for (int i = 0; i < count; ++i) fanTo(EdgeAt(start + turn * passed[i]));
    fanTo(EdgeAt(start + turn * sweep));
}

}  // namespace

ImageFill ImageFill::Of(const Image& image) {
    return {image.type == ImageType::Filled, image.fillMethod, image.fillOrigin, image.fillClockwise,
            image.FillAmount()};
}

void AppendImageShape(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color color,
                      const ImageFill& fill) {
    const Square square{rect, uv, color};
    const float amount = fill.filled ? Clamp01(fill.amount) : 1.0f;
    if (!(amount > 0)) return;
    if (amount >= 1) return square.Quad(out, {-1, -1}, {1, 1});
    // The shown part of a bar ends `reach` across the square from its origin edge.
    const float reach = -1 + 2 * amount;
    switch (fill.method) {
        case FillMethod::Horizontal:
            if (fill.origin == 1) return square.Quad(out, {-reach, -1}, {1, 1});
            return square.Quad(out, {-1, -1}, {reach, 1});
        case FillMethod::Vertical:
            if (fill.origin == 1) return square.Quad(out, {-1, -reach}, {1, 1});
            return square.Quad(out, {-1, -1}, {1, reach});
        case FillMethod::Radial360:
            return Radial(out, square, {fill.filled, fill.method, fill.origin, fill.clockwise, amount});
    }
}

}  // namespace sb
