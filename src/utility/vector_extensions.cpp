/*
 * Stateless vector helpers that return new values and leave their arguments alone; only the flip
 * to GUI coordinates reads anything else, the current screen height.
 */
#include "utility/vector_extensions.h"

#include <cmath>
#include <limits>

#include "platform/camera/screen.h"

namespace Extensions {

sb::Vec3 Vector3Extensions::GetClosest(sb::Vec3 position, std::span<const sb::Vec3> otherPositions) {
    sb::Vec3 best{0, 0, 0};
    // Starting at infinity lets the first point at a finite squared distance win; a NaN distance
    // fails the comparison below, so such a point is passed over.
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const sb::Vec3& p : otherPositions) {
        const float d = sb::SqrLength(p - position);
        if (d < bestSqr) {
            best = p;
            bestSqr = d;
        }
    }
    return best;
}

sb::Vec3 Vector3IntExtensions::ToVector3(sb::Vec3Int vector) {
    return {static_cast<float>(vector.x), static_cast<float>(vector.y), static_cast<float>(vector.z)};
}

}  // namespace Extensions

sb::Vec3 VectorExtensions::ToGuiCoordinateSystem(sb::Vec3 a) {
    // On a screen 960 high, y 100 becomes 860, and a second flip gives 100 back.
    return {a.x, static_cast<float>(sb::Screen::Height()) - a.y, a.z};
}

sb::Vec3 VectorExtensions::Mask(sb::Vec3 a, sb::Vec3 mask) { return ScalerMultiply(a, mask); }

sb::Vec3 VectorExtensions::Abs(sb::Vec3 a) { return {std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)}; }

sb::Vec3 VectorExtensions::Inverse(sb::Vec3 a) { return {1.0f / a.x, 1.0f / a.y, 1.0f / a.z}; }

sb::Vec3 VectorExtensions::ScalerMultiply(sb::Vec3 a, sb::Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
