#pragma once

// The values that bad input brings, for tests that refuse them.

#include <limits>

inline constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
