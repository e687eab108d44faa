#pragma once

// Where things stand in a level file's text, so that a problem can name its line: nlohmann's
// values carry no positions.

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The lines of a JSON text's values, by pointer ("/parts", "/objects/6", "/objects/6/end",
/// "/path/2"), down to three levels; a member's line is its key's.
struct LevelFileLines {
    std::map<std::string, int> at;
    /// Members given twice in one object, each with the line of its second key.
    std::vector<std::pair<std::string, int>> repeated;

    /// The line of `pointer`, or of its nearest enclosing value that has one; 0 when none has.
    int Of(const std::string& pointer) const;
};

/// The lines of `text`, which must already have parsed as JSON.
LevelFileLines ScanLevelFileLines(std::string_view text);

/// The line and column (both from 1) of the byte at `offset` of `text`.
struct TextPlace {
    int line = 1, column = 1;
};
TextPlace PlaceOf(std::string_view text, size_t offset);
