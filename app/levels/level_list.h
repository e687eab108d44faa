#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/level_layout.h"
#include "levels/level_table.h"

/// A level of the list the game plays, as the tools see it.
struct ListedLevel {
    LevelFacts facts;
    /// Where it comes from, for messages.
    std::string file;
    /// The level as far as its file gives it: whole only when the file is not refused.
    LevelLayout layout;
};

/// The levels in play order: the built-in ones, or those of `folder`.
std::vector<ListedLevel> ListLevels(const std::optional<std::string>& folder);

/// The facts the table needs from a layout, as the `number`th level (its problems are the file's).
LevelFacts FactsOf(const LevelLayout& layout, int number);
