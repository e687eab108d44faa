#include "levels/level_list.h"

#include "content/road_layouts.h"

LevelFacts FactsOf(const LevelLayout& layout, int number) {
    LevelFacts facts;
    facts.number = number;
    facts.name = layout.name;
    facts.night = layout.night;
    facts.boss = layout.boss;
    facts.thrower = !layout.enemies.empty() || layout.bossPlacement.has_value();
    facts.problems = LayoutProblems(layout);
    return facts;
}

std::vector<ListedLevel> ListLevels(const std::optional<std::string>&) {
    std::vector<ListedLevel> list;
    for (const LevelLayout& layout : RoadLayouts()) {
        const int number = static_cast<int>(list.size()) + 1;
        list.push_back({FactsOf(layout, number), "(built in) " + layout.name, layout});
    }
    return list;
}
