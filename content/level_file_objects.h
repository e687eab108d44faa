#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/level_file_fields.h"
#include "content/level_layout.h"

/// Where a layout entry ("jump zone 2", "boss") came from in its file: the object's pointer
/// ("/objects/6") and how problems name it ("object 7 (jumpZone)").
struct LevelFileEntry {
    std::string pointer, where;
};

/// Reads object `index` (from 0) of a level file's "objects" into `layout` by its prefab, and
/// notes in `entries` which layout entry it became.
void ReadLevelObject(const nlohmann::json& object, size_t index, LevelLayout& layout, LevelFileProblems& problems,
                     std::map<std::string, LevelFileEntry>& entries);
