#pragma once

// The level files (content/levels/NN-name.json, the format of content/levels/README.md): built into
// the programs, or read from a folder a designer edits (--levels DIR).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/level_layout.h"

/// One level file as read.
struct LevelFileRead {
    /// The file's name, "03-boss-yard.json".
    std::string file;
    /// The level as far as the file gives it; whole only when there are no problems.
    LevelLayout layout;
    /// Why the level cannot be played, one line each, naming the file, the line and the object:
    /// "03-boss-yard.json:41: object 7 (jumpZone): end (0, 0, 3) ...". Empty: it can be played.
    std::vector<std::string> problems;

    bool Playable() const { return problems.empty(); }
};

/// Reads the level files from `folder` from now on, or (nothing) the ones built into the program.
/// The road scene reads them each time it is built.
void UseLevelFolder(std::optional<std::string> folder);
/// The folder in use, or nothing for the built-in files.
const std::optional<std::string>& LevelFolder();

/// Every level file (*.json) of the source in use, in list order: by file name, so 01-... first. A
/// file with problems keeps its place. A folder that cannot be read gives one entry named after
/// the folder, with the reason.
std::vector<LevelFileRead> ReadLevelFiles();

/// One level file's text, read and checked as the game reads it; `file` names it in the problems.
LevelFileRead ReadLevelText(std::string_view file, std::string_view text);
