#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sb {

/// Writes RGBA pixels (rows from the top) as a PNG file. False, with `error` naming the file, when
/// it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace sb
