/*
 * Scales, then flips y: 100 at scale 2 in height 1920 gives 1720.
 */
#include "platform/input/surface_point.h"

namespace sb {

Vec2 WindowToPointerPixels(Vec2 windowPoint, Vec2 pixelsPerUnit, float surfaceHeightPixels) {
    return {windowPoint.x * pixelsPerUnit.x, surfaceHeightPixels - windowPoint.y * pixelsPerUnit.y};
}

}  // namespace sb
