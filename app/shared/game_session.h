#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "events/hub_event_lines.h"
#include "platform/headless/event_lines.h"
#include "platform/prefs/storage.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "shared/bot.h"

/// The scenes every program can play, by name: the game's road, and the engine's small demo.
std::map<std::string, sb::SceneBuilder> GameScenes();

/// Puts the run state back as a fresh process has it (the backends' tap press listener and the
/// pointer feed's finger tracker too) and names the game's layers. Each program
/// calls it first, before StartPlatform (the reset puts the screen size back).
void ResetForGameRun();

/// How a program starts a run: the scene, the stored level to start with, the seed, where the
/// preferences live (the platform's storage when none is given) and whether sound goes to the
/// speaker (OpenAL; silent with one log line where there is no device) or nowhere, where the level
/// files come from, and whether the bot plays (its misses drawn from the seed).
struct SessionStart {
    std::string scene = "road";
    std::optional<int> level;
    uint32_t seed = 1;
    std::unique_ptr<sb::PrefsStorage> storage;
    bool speaker = false;
    BotSettings bot;
    /// A folder to read the level files from instead of the built-in ones (--levels DIR).
    std::optional<std::string> levels;
};

/// One run of a scene, as the headless runner, the desktop window and the page play it: the
/// preference store and the analytics sink chosen, the world with its event lines on `out`, and
/// the scene loaded. StartPlatform has run before it is made. Besides the engine's and the hub's
/// lines it prints each change of the menus' screens ({"kind":"screen","name":"levelComplete",
/// "shown":true}) and each scripted press ({"kind":"press","name":"NextLevelButton"}, with
/// "found":false when no such button was there), stamped with the frame the press lands on.
class GameSession {
public:
    /// The scene must be one of GameScenes().
    GameSession(SessionStart start, std::ostream& out);
    ~GameSession();
    GameSession(const GameSession&) = delete;

    sb::World& World() { return world_; }
    /// The run's bot; it taps only when the start asked it to play.
    const Bot& RunBot() const { return bot_; }
    /// The result line: the outcome of the attempt being played (each scene load starts one), the
    /// stored level, and the kills and money of the whole run.
    void WriteResult();

private:
    struct Press {
        std::string name;
        bool found;
    };
    void WritePresses();

    sb::World world_;
    sb::EventLines lines_;
    HubEventLines hubLines_;
    Bot bot_;
    std::vector<Press> presses_;  // heard before their frame, printed as it begins
};
