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
    /// What the game builds; none for a refused file.
    std::optional<LevelLayout> layout;
};

/// The levels in play order: the built-in ones, or those of `folder`.
std::vector<ListedLevel> ListLevels(const std::optional<std::string>& folder);

/// The facts the table needs from a layout that plays, as the `number`th level.
LevelFacts FactsOf(const LevelLayout& layout, int number);
