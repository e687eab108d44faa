#include "levels/level_runs.h"

#include <map>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "levels/line_splitter.h"
#include "platform/backend/headless/headless_platform.h"
#include "platform/backend/platform.h"
#include "platform/prefs/prefs.h"
#include "platform/prefs/storage.h"
#include "platform/scene/world.h"
#include "shared/game_session.h"

namespace {

constexpr const char* kLevelKey = "LevelKey";
constexpr const char* kMoneyKey = "TotalMoney";
// The surface of the runs without pictures; the game lays its screens out for it.
constexpr sb::SurfaceSize kRunSurface{540, 960};

std::string Seconds(double seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

// Follows a run's lines level by level: each scene load is an attempt of the level the store
// names, and what the hub raises until the next load belongs to it. The store is read in place,
// as the lines come (a scene's line comes before its creation steps, so the store still holds
// what the press before it left).
class RunWatch {
public:
    RunWatch(TableRun run, const std::vector<LevelFacts>& levels) {
        for (const LevelFacts& facts : levels) {
            LevelRow& row = rows_[facts.number];
            row.run = run;
            row.level = facts;
        }
    }

    void Line(std::string_view text) {
        // Sounds, logs and the rest are most of the lines, and none of them count here.
        const bool scene = text.find("\"kind\":\"scene\"") != std::string_view::npos;
        if (!scene && text.find("\"kind\":\"event\"") == std::string_view::npos) return;
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) return;
        real_ = line.value("real", 0.0);
        frame_ = line.value("frame", uint64_t{0});
        if (scene) return Load();
        if (!current_) return;
        const std::string name = line.value("name", "");
        if (name == "OnLevelComplete") End("complete");
        if (name == "OnLevelFailed") End("failed");
        if (name == "OnStarThrow") ++current_->stars;
        if (name == "OnSlowmoStarted" && !firstSlowmo_) firstSlowmo_ = frame_;
        if (name == "OnEnemyKill") {
            ++current_->kills;
            // The boss's kill is the one that earns its money on a boss level; anything else is an enemy
            // and should have earned an enemy's.
            if (current_->level.boss && line.value("payload", 0) == kBossMoney) ++current_->bossKills;
        }
    }

    /// The level of the latest load: its stored number (0 before the first load).
    int Level() const { return level_; }
    LevelRow* Current() { return current_; }
    /// How the attempt being played has ended so far.
    const std::string& Attempt() const { return attempt_; }
    /// Real seconds since the level's first load.
    double LevelSeconds(double now) const { return now - levelStart_; }
    std::optional<uint64_t> FirstSlowmo() const { return firstSlowmo_; }

    /// Closes the row being played, as the store has it now; `note` says why the run stopped there.
    void Stop(double now, const std::string& note) {
        if (!current_) return;
        if (!note.empty()) {
            current_->note = note;
            if (current_->outcome != "complete" && current_->outcome != "refused")
                current_->seconds = now - levelStart_;
        }
        Close();
    }

    std::vector<LevelRow> Rows() const {
        std::vector<LevelRow> rows;
        for (const auto& [number, row] : rows_) rows.push_back(row);
        return rows;
    }

private:
    void Load() {
        attempt_ = "running";
        const int level = sb::Prefs().GetInt(kLevelKey, 1);
        if (level == level_ && current_) return;
        Close();
        level_ = level;
        levelStart_ = real_;
        firstSlowmo_.reset();
        const auto row = rows_.find(level);
        current_ = row == rows_.end() ? nullptr : &row->second;
        if (!current_) return;
        current_->outcome = "running";
        moneyAtStart_ = sb::Prefs().GetInt(kMoneyKey, 0);
        if (!current_->level.problems.empty()) {
            current_->outcome = "refused";
            current_->note = current_->level.problems.front();
        }
    }

    void End(const char* outcome) {
        if (attempt_ != "running") return;  // the first end of an attempt is the one its screen shows
        attempt_ = outcome;
        current_->outcome = outcome;
        current_->seconds = real_ - levelStart_;
        if (attempt_ == "failed") ++current_->deaths;
    }

    void Close() {
        if (current_) current_->money = sb::Prefs().GetInt(kMoneyKey, 0) - moneyAtStart_;
        current_ = nullptr;
    }

    std::map<int, LevelRow> rows_;
    LevelRow* current_ = nullptr;
    int level_ = 0;
    std::string attempt_ = "running";
    double real_ = 0, levelStart_ = 0;
    uint64_t frame_ = 0;
    std::optional<uint64_t> firstSlowmo_;
    long long moneyAtStart_ = 0;
};

// One run of the road scene from a fresh store, as the headless runner plays it: `keepGoing` is
// asked after each frame.
void PlayRun(RunWatch& watch, std::optional<int> level, bool bot, sb::TapScript taps,
             const std::optional<std::string>& levelsFolder, const std::function<bool(sb::World&)>& keepGoing) {
    LineSplitter lines([&watch](std::string_view line) { watch.Line(line); });
    std::ostream out(&lines);
    ResetForGameRun();
    sb::StartPlatform({.surface = kRunSurface});
    sb::UseHeadlessTaps(std::move(taps));
    auto session = std::make_unique<GameSession>(
        SessionStart{.level = level, .storage = sb::MakeMemoryStorage(), .bot = {.play = bot}, .levels = levelsFolder},
        out);
    sb::World& world = session->World();
    sb::RunFrameLoop(world, [&] { return keepGoing(world); });
    sb::StopPlatform();
    session.reset();
}

double Now(const sb::World& world) { return static_cast<double>(world.FrameCount()) / 60.0; }

}  // namespace

BotRun PlayBotRun(const std::vector<LevelFacts>& levels, const std::optional<std::string>& levelsFolder,
                  const RunLimits& limits) {
    RunWatch watch(TableRun::Bot, levels);
    const int past = static_cast<int>(levels.size()) + 1;
    BotRunEnd end;
    // The store as the run leaves it is read before the session goes.
    const auto stop = [&end] {
        end = {sb::Prefs().GetInt(kLevelKey, 0), sb::Prefs().GetInt(kMoneyKey, 0)};
        return false;
    };
    PlayRun(watch, std::nullopt, true, {}, levelsFolder, [&](sb::World& world) {
        if (watch.Level() == past) return stop();
        LevelRow* row = watch.Current();
        if (!row) {
            watch.Stop(Now(world), "");
            return stop();
        }
        if (row->outcome == "refused") {
            watch.Stop(Now(world), row->note);
            return stop();
        }
        if (row->deaths >= limits.botDeaths) {
            watch.Stop(Now(world), "gave up after " + std::to_string(row->deaths) + " failures");
            return stop();
        }
        if (watch.LevelSeconds(Now(world)) > limits.botLevelSeconds) {
            watch.Stop(Now(world), "stopped after " + Seconds(limits.botLevelSeconds) +
                                       (row->outcome == "complete" ? ": the next level did not load" : ""));
            return stop();
        }
        return true;
    });
    return {watch.Rows(), end};
}

LevelRow PlayNoTapRun(const LevelFacts& level, const std::optional<std::string>& levelsFolder,
                      const RunLimits& limits) {
    RunWatch watch(TableRun::NoTaps, {level});
    if (!level.problems.empty()) {
        LevelRow row = watch.Rows().front();
        row.outcome = "refused";
        row.note = level.problems.front();
        return row;
    }
    // The tap that starts the run, as the runner's default one.
    PlayRun(watch, level.number, false, sb::TapScript::AtSeconds({0.5}), levelsFolder, [&](sb::World& world) {
        if (watch.Attempt() != "running") {
            watch.Stop(Now(world), "");
            return false;
        }
        if (Now(world) > limits.noTapSeconds) {
            watch.Stop(Now(world), "stopped after " + Seconds(limits.noTapSeconds));
            return false;
        }
        return true;
    });
    return watch.Rows().front();
}

void PlayBotOnLevel(const LevelFacts& level, const std::optional<std::string>& levelsFolder,
                    const std::function<bool(sb::World&, std::optional<uint64_t> firstSlowmo)>& keepGoing) {
    RunWatch watch(TableRun::Bot, {level});
    PlayRun(watch, level.number, true, {}, levelsFolder,
            [&](sb::World& world) { return keepGoing(world, watch.FirstSlowmo()); });
}
