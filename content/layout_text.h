#pragma once

// How the layout checks write positions and numbers in their lines, and why a position cannot be
// used at all.

#include <string>

#include "platform/core/vec.h"

namespace LayoutText {

/// "(x, y, z)", as short as the numbers allow.
std::string Text(sb::Vec3 v);
/// One decimal: "2.5", "nan", "inf".
std::string Number(float value);
/// As many digits as it takes: "0.0005", "2.5".
std::string Exact(float value);
/// Why a position cannot be used (" is not a finite position", " lies outside the level's
/// space ..."), or empty.
std::string PositionProblem(sb::Vec3 v);

}  // namespace LayoutText
