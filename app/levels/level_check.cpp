#include "levels/level_check.h"

#include "levels/level_list.h"

int CheckLevels(const std::optional<std::string>& folder, std::ostream& out) {
    const std::vector<ListedLevel> list = ListLevels(folder);
    int refused = 0;
    for (const ListedLevel& level : list) {
        // Each problem names its file, and the line or the object, already.
        for (const std::string& problem : level.facts.problems) out << problem << "\n";
        if (!level.facts.problems.empty()) ++refused;
    }
    out << list.size() << (list.size() == 1 ? " level file, " : " level files, ") << refused << " refused\n";
    return refused ? 1 : 0;
}
