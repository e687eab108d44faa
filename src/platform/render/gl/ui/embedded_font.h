#pragma once

// The UI's typeface, DejaVu Sans Bold, built into the program (the build writes its bytes into a
// generated source), so no program needs a font file beside it.

#include <cstddef>

namespace sb {

extern const unsigned char kUiFontData[];
extern const std::size_t kUiFontSize;

}  // namespace sb
