#pragma once

#include <span>

#include "platform/core/vec.h"

namespace Extensions {

struct Vector3Extensions {
    /// The point of `otherPositions` nearest `position` (by squared distance; the earlier of equals),
    /// however far; (0, 0, 0) for an empty sequence.
    static sb::Vec3 GetClosest(sb::Vec3 position, std::span<const sb::Vec3> otherPositions);
};

struct Vector3IntExtensions {
    static sb::Vec3 ToVector3(sb::Vec3Int vector);
};

}  // namespace Extensions

struct VectorExtensions {
    /// A screen point with its origin at the bottom left, turned to one whose origin is at the top
    /// left: y becomes the screen height less y.
    static sb::Vec3 ToGuiCoordinateSystem(sb::Vec3 a);
    /// The component-wise product (a mask of 0 and 1 keeps the axes marked 1).
    static sb::Vec3 Mask(sb::Vec3 a, sb::Vec3 mask);
    static sb::Vec3 Abs(sb::Vec3 a);
    /// (1 / x, 1 / y, 1 / z): a zero component gives an infinity.
    static sb::Vec3 Inverse(sb::Vec3 a);
    /// The component-wise product.
    static sb::Vec3 ScalerMultiply(sb::Vec3 a, sb::Vec3 b);
};
