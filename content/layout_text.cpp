/*
 * Turns positions and numbers into text for the layout checks and says why a position is unusable.
 */
#include "content/layout_text.h"

#include <cmath>
#include <cstdio>

#include "content/level_layout.h"

namespace LayoutText {

std::string Text(sb::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", v.x, v.y, v.z);
    return text;
}

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Exact(float value) {
    char text[32];
    // %g keeps at most six significant digits: 0.0005 stays as it is, 1234567 reads 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string PositionProblem(sb::Vec3 v) {
    // Has to come before the range test: every comparison with NaN is false, so NaN would pass
    // that one.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return " is not a finite position";
    // A coordinate exactly at the limit is still accepted.
    if (std::fabs(v.x) > kLevelExtent || std::fabs(v.y) > kLevelExtent || std::fabs(v.z) > kLevelExtent)
        return " lies outside the level's space (at most " + std::to_string(static_cast<int>(kLevelExtent)) +
               " units from the origin on each axis)";
    return {};
}

}  // namespace LayoutText
