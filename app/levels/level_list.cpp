/*
 * Turns the level files into numbered entries for the tools, in the order they are read. A refused
 * file keeps its number, with its problems beside whatever layout it gave.
 */
#include "levels/level_list.h"

#include "content/level_files.h"

LevelFacts FactsOf(const LevelLayout& layout, int number) {
    LevelFacts facts;
    facts.number = number;
    facts.name = layout.name;
    facts.night = layout.night;
    facts.boss = layout.boss;
    facts.thrower = !layout.enemies.empty() || layout.bossPlacement.has_value();
    return facts;
}

std::vector<ListedLevel> ListLevels(const std::optional<std::string>& folder) {
    // ReadLevelFiles takes no argument, so the folder must be chosen first.
    UseLevelFolder(folder);
    std::vector<ListedLevel> list;
    for (const LevelFileRead& read : ReadLevelFiles()) {
        const int number = static_cast<int>(list.size()) + 1;
        ListedLevel level{FactsOf(read.layout, number), read.file, read.layout};
        level.facts.problems = read.problems;
        list.push_back(level);
    }
    return list;
}
