#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/vec.h"
#include "platform/scene/ref.h"

namespace sb {
class World;
}
class BossController;
class EnemyController;
class HostageController;
class PlayerController;
class WeaponController;

/// How a run's bot plays: not at all, or as a good player who lets a fraction of its chances go.
struct BotSettings {
    bool play = false;
    /// The share of its throws and dashes it lets go by, 0 to 1, drawn from the run's seed. The
    /// start tap and the result screens' buttons are always pressed.
    double miss = 0;
};

/// Plays the game as a player would, through the pointer alone: a finger of its own on the pointer
/// feed, down for one frame and up on the next, so the game cannot tell it from a real tap. It taps
/// once to start on the home screen; in slow motion it taps when a hand's line (a ray from the
/// hand's spawn point along its aim) meets a living enemy or the boss first, never when a hostage
/// is on that line before the target or close beside it, and never for a target a blade in flight
/// will already reach; in a dash jump it taps when the aim points at an enemy or, with no enemy in
/// reach, at the ground ahead near the path. On the result screens it presses "NextLevelButton" or
/// "RestartButton" once the screen takes taps, so one run plays level after level.
class Bot {
public:
    Bot(sb::World& world, BotSettings settings, uint32_t seed);

    /// A scene load: a new attempt, whose opponents are found on the next frame.
    void NewScene();
    /// A screen of the menus opened or closed (ScreenChanges' names).
    void ScreenChanged(std::string_view screen, bool shown);
    /// After each frame: lifts the finger of the last tap, or puts it down for the next frame.
    void AfterFrame();

    /// Taps made (each a press and its release), and chances let go by --bot-miss.
    int Taps() const { return taps_; }
    int Missed() const { return missed_; }

private:
    /// One living thing a line can meet: an enemy (or the boss) to hit, or a hostage to spare.
    enum class Kind { None, Enemy, Boss };
    struct Target {
        Kind kind = Kind::None;
        int index = -1;
        float distance = 0;
    };
    /// What one straight line meets: its first target, and whether a hostage is hit first.
    struct LineView {
        Target target;
        bool hostageInTheWay = false;
    };
    /// A blade on its way: whom it should reach, and by when (game time).
    struct Flight {
        Kind kind = Kind::None;
        int index = -1;
        double arrivesBy = 0;
    };

    void FindOpponents();
    void PlayMenus();
    void PlaySequence(PlayerController& player);
    void ThrowChance(PlayerController& player);
    void DashChance(PlayerController& player);
    /// The first living target within `reach` of the line, each body grown by `targetMargin`, and
    /// whether a hostage lies on it before that target or, with none, within `passesOn`.
    LineView Look(sb::Vec3 origin, sb::Vec3 dir, float reach, float targetMargin, float passesOn) const;
    bool Needed(const Target& target) const;
    void Remember(const Target& target, double arrivesBy);
    /// The miss draw: false when this chance is let go.
    bool TakeChance();
    void Press(sb::Vec2 at);
    void PressButton(std::string_view name);

    sb::World& world_;
    BotSettings settings_;
    sb::Random random_;
    bool fingerDown_ = false;
    sb::Vec2 fingerAt_{};
    int taps_ = 0;
    int missed_ = 0;

    // The attempt's menus.
    bool sceneFresh_ = true;
    bool homeShown_ = false;
    bool started_ = false;
    double homeShownAt_ = 0;
    bool completeShown_ = false;
    bool failedShown_ = false;
    double resultPressedAt_ = -1;

    // The attempt's opponents, found once per scene, and the blades thrown at them.
    std::vector<sb::Ref<EnemyController>> enemies_;
    std::vector<sb::Ref<HostageController>> hostages_;
    sb::Ref<BossController> boss_;
    std::array<Flight, 16> flights_{};
    /// A throw tapped and not yet released: no other tap until its blades are out.
    bool throwPending_ = false;
    int starsAtTap_ = 0;
    double tapGameTime_ = 0;
    bool dashTapped_ = false;
};
