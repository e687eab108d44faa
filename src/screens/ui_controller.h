#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/missing_references.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

class InGameUI;

/// The screens of one attempt at a level: home with the 15-slot progress strip, then the HUD after
/// the first tap, then one result screen, level failed or level complete, whose buttons reload the
/// scene. It also counts the kills and their money, keeps the stored money total and reports level
/// start and finish.
///
/// The strip's slot j shows entry j of the level manager's list; where the list is shorter than 15
/// it shows entry j mod the list's length, as the level manager repeats the list.
///
/// An attempt has one outcome on screen: the first of level complete (OnLevelComplete) and level
/// failed wins, and a later report of the other is logged and opens nothing. A level completed after
/// its failure (its last part reached just before the fall) is retried from its start.
class UIController : public sb::ComponentOf<UIController> {
public:
    /// The menus of the loaded scene.
    static sb::Ref<UIController> Instance;
    /// Slots on the strip.
    static constexpr int kSlotCount = 15;
    /// Preference key of the stored money total.
    static constexpr const char* TotalMoneyKey = "TotalMoney";

    sb::Sprite inprogressImage;
    sb::Sprite doneImage;
    sb::Sprite bossInprogressImage;
    sb::Sprite bossDoneImage;
    /// Parent of the 15 slots, in order; the first child of each slot carries its Image.
    sb::Ref<sb::Transform> progressionParent;
    sb::Ref<sb::CanvasGroup> home;
    sb::Ref<sb::CanvasGroup> progression;
    /// The HUD; its object carries the InGameUI.
    sb::Ref<sb::CanvasGroup> ingame;
    sb::Ref<sb::CanvasGroup> levelFailed;
    sb::Ref<sb::CanvasGroup> levelComplete;
    sb::Ref<sb::Label> killCount;
    sb::Ref<sb::Label> moneyLevel;
    sb::Ref<sb::Label> totalMoney;
    /// The home screen's call to play (and its shadow); it says instead when the stored level could
    /// not be loaded.
    std::vector<sb::Ref<sb::Label>> hint;
    /// Entries 0 and 1 show the level number on the result screens.
    std::vector<sb::Ref<sb::Label>> levels;

    /// The kill count at the last checkpoint reached; survives reloads, so a replay after a failure
    /// goes on from it. 0 when a run starts.
    static int killedInLevel;
    /// Kills so far in this level.
    int totalKillCount = 0;
    /// Money earned by kills since the scene was loaded.
    int totalKillAmount = 0;

    /// Leaves home for play: reports the level's start, fades home and the strip out and the HUD in.
    void StartGame();
    /// The level-failed screen, at once; interactable once its fade has ended.
    void ShowLevelFailed();
    /// The level-complete screen: reports the finish, sends the next level to its start.
    void ShowLevelComplete();
    /// Counts a kill worth `amount` and adds the money to the stored total at once (a total at the
    /// top of the range stays there).
    void OnEnemyKilled(int amount);
    /// Remembers the kill count at the checkpoint.
    void OnLevelPartComplete();
    void OnLevelFailed();
    /// The next-level button: stores "LevelKey" + 1 (1 after the largest number) and reloads the
    /// game scene.
    void NextLevelButton();
    /// The retry button: time scale 1 and the game scene reloaded.
    void RestartButton();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    enum class Outcome { None, Complete, Failed };

    void OnLevelComplete();
    /// The current slot, from the stored level number.
    static int CurrentSlot();
    /// The slot's image (the first child of slot `slot`), or null with a log line.
    sb::Image* SlotImage(int slot);
    /// Whether list entry `index` (taken mod the list's length) is a boss level.
    bool IsBossEntry(int index);
    /// The InGameUI on `ingame`'s object, if any.
    InGameUI* Hud() const;
    /// The HUD's boss bar fades out with a result screen.
    void FadeBossBar();
    /// Both result screens' level labels read "LEVEL N".
    void ShowLevelNumber();
    /// Fades `screen` in on real time and makes it interactable once the fade ends.
    void FadeInResult(sb::CanvasGroup& screen);
    /// The result screen shown, if any, starts to go (a button reloads the scene).
    void TellResultGoes();

    /// What this attempt came to: the first of level complete and level failed.
    Outcome outcome_ = Outcome::None;
    /// A result screen has been opened in this scene load.
    bool resultShown_ = false;
    sb::MissingReferences missing_;
};
