#pragma once

// One corner of what the canvas painter draws, in framebuffer pixels (origin at the bottom left).

#include <vector>

#include "platform/core/color.h"
#include "platform/core/vec.h"

namespace sb {

/// How the fragment shader reads a vertex's texture: a sprite's colours, or the font atlas's
/// distance to a glyph's edge.
enum class UiPaint : int { Sprite = 0, Glyph = 1 };

struct UiVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;
    float paint = 0;
};

inline UiVertex MakeUiVertex(Vec2 position, Vec2 uv, Color color, UiPaint paint) {
    return {position.x, position.y, uv.x, uv.y, color.r, color.g, color.b, color.a, static_cast<float>(paint)};
}

}  // namespace sb
