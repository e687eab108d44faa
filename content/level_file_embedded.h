#pragma once

// The level files built into the program: the build writes their table from content/levels/*.json
// (level_files.cmake), so no program needs them beside it.

#include <cstddef>

struct EmbeddedLevelFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

/// In list order (by file name).
extern const EmbeddedLevelFile kEmbeddedLevelFiles[];
extern const std::size_t kEmbeddedLevelFileCount;
