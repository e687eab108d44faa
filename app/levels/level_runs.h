#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_table.h"

namespace sb {
class World;
}

/// How long a run may go on before it is stopped, in real seconds (the runner's frames of 1/60 s).
struct RunLimits {
    /// The bot's time on one level, its retries and the press of the next level's button included.
    double botLevelSeconds = 240;
    /// The failures of one level after which the bot's run gives up.
    int botDeaths = 10;
    /// A run without taps.
    double noTapSeconds = 120;
};

struct BotRun {
    /// One row for each level, in list order; those the run did not get to are "not reached".
    std::vector<LevelRow> rows;
    BotRunEnd end;
};

/// The bot plays from a fresh store through `levels` in a row, pressing the next level's button
/// after each and retrying each failure, until the load after the last one; it stops early at a
/// refused level or at a limit. `levelsFolder` is the runner's --levels.
BotRun PlayBotRun(const std::vector<LevelFacts>& levels, const std::optional<std::string>& levelsFolder,
                  const RunLimits& limits);

/// The bot plays `level` alone from a fresh store while `keepGoing`, asked after each frame with the
/// frame of the level's first slow-motion start (none yet), says so.
void PlayBotOnLevel(const LevelFacts& level, const std::optional<std::string>& levelsFolder,
                    const std::function<bool(sb::World&, std::optional<uint64_t> firstSlowmo)>& keepGoing);

/// One level from a fresh store, with only the tap that starts the run, until its first result. A
/// refused level is not played.
LevelRow PlayNoTapRun(const LevelFacts& level, const std::optional<std::string>& levelsFolder, const RunLimits& limits);
