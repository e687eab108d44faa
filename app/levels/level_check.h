#pragma once

#include <optional>
#include <ostream>
#include <string>

/// Reads every level file (the built-in ones, or those of `folder`) and prints each problem on `out`,
/// a line each naming the file, the line or the object; then one line saying how many were refused.
/// Returns the program's exit code: 1 when any file is refused, else 0.
int CheckLevels(const std::optional<std::string>& folder, std::ostream& out);
