#pragma once

#include "platform/core/vec.h"

namespace sb {

/// Where a point given in window or CSS units (origin top left) lies in pointer pixels (origin
/// bottom left): scaled by the pixels per unit, then flipped within the drawing surface's height.
Vec2 WindowToPointerPixels(Vec2 windowPoint, Vec2 pixelsPerUnit, float surfaceHeightPixels);

inline Vec2 WindowToPointerPixels(Vec2 windowPoint, float pixelRatio, float surfaceHeightPixels) {
    return WindowToPointerPixels(windowPoint, {pixelRatio, pixelRatio}, surfaceHeightPixels);
}

}  // namespace sb
