/*
 * Runs the menus of one scene: home screen, level strip, kill and money counters, and the two
 * result screens. Events and the slots it fills in ScreenCalls drive it, and its buttons reload
 * scene 0, which brings new menus. What must outlast that reload lives in static fields and the
 * preferences. outcome_ keeps how the level first ended and resultShown_ lets one result screen
 * open, so late or repeated events cannot open a second.
 */
#include "screens/ui_controller.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "events/event_controller.h"
#include "level/level_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"
#include "player/player_controller.h"
#include "screens/in_game_ui.h"
#include "screens/screen_calls.h"
#include "screens/screen_changes.h"
#include "services/analytics_service.h"

sb::Ref<UIController> UIController::Instance;
// Kills counted up to the last level part reached. It is static so that a retry, which reloads the
// scene, can go on from it.
int UIController::killedInLevel = 0;

namespace {

constexpr float kPulseScale = 1.3f;
constexpr float kPulseTime = 0.4f;
constexpr float kHomeFadeTime = 0.3f;
constexpr float kStripFadeDelay = 0.4f;
constexpr float kStripFadeTime = 0.5f;
constexpr float kResultFadeTime = 0.1f;
constexpr float kBossBarFadeTime = 0.3f;
// The refusal is longer than the call to play it replaces, and fits the same width.
constexpr float kRefusalFontSize = 56;

int StoredLevelNumber() { return sb::Prefs().GetInt(LevelManager::LevelKey, 1); }

// A total that an edited store has put near the top stops there rather than turning negative.
int SaturatingAdd(int total, int amount) {
    // The sum is taken in 64 bits, as a 32-bit one would overflow before it could be clamped:
    // 2147483640 + 50 ends at 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void UIController::OnCreate() {
    Instance = *this;
    ScreenCalls& calls = ScreenCalls::Get();
    // The call holds a Ref and checks it, instead of keeping `this`, because the shared slot can
    // outlast these menus.
    calls.startGame = [self = sb::Ref<UIController>(*this)] {
        if (UIController* menus = self.Get()) menus->StartGame();
    };
    calls.showLevelComplete = [self = sb::Ref<UIController>(*this)] {
        if (UIController* menus = self.Get()) menus->ShowLevelComplete();
    };
}

// The events are static and outlast these menus, so every handler added here needs its removal in
// OnDisable.
void UIController::OnEnable() {
    EventController::OnEnemyKill.Subscribe(Handler<&UIController::OnEnemyKilled>(*this));
    EventController::OnLevelPartComplete.Subscribe(Handler<&UIController::OnLevelPartComplete>(*this));
    EventController::OnLevelFailed.Subscribe(Handler<&UIController::OnLevelFailed>(*this));
    EventController::OnLevelComplete.Subscribe(Handler<&UIController::OnLevelComplete>(*this));
}

void UIController::OnDisable() {
    EventController::OnEnemyKill.Unsubscribe(Handler<&UIController::OnEnemyKilled>(*this));
    EventController::OnLevelPartComplete.Unsubscribe(Handler<&UIController::OnLevelPartComplete>(*this));
    EventController::OnLevelFailed.Unsubscribe(Handler<&UIController::OnLevelFailed>(*this));
    EventController::OnLevelComplete.Unsubscribe(Handler<&UIController::OnLevelComplete>(*this));
}

void UIController::OnStart() {
    if (sb::CanvasGroup* group = missing_.Need(home, *this, "home")) group->SetAlpha(1);
    if (sb::CanvasGroup* group = missing_.Need(ingame, *this, "ingame")) group->SetAlpha(0);
    if (sb::CanvasGroup* group = missing_.Need(levelFailed, *this, "levelFailed")) {
        group->SetAlpha(0);
        // Takes no input until FadeInResult has faded it in.
        group->interactable = false;
    }
    if (sb::Label* label = missing_.Need(totalMoney, *this, "totalMoney"))
        label->text = std::to_string(sb::Prefs().GetInt(TotalMoneyKey, 0));

    // Slots before the current one are marked done, the current one pulses, and later ones keep
    // the sprite the scene gave them.
    const int slot = CurrentSlot();
    for (int j = 0; j < slot; ++j)
        if (sb::Image* image = SlotImage(j)) image->sprite = IsBossEntry(j) ? bossDoneImage : doneImage;
    if (sb::Image* image = SlotImage(slot)) {
        image->sprite = IsBossEntry(slot) ? bossInprogressImage : inprogressImage;
        sb::ScaleTo(image->GetTransform(), kPulseScale, kPulseTime).SetLoops(sb::kEndless, sb::LoopKind::Yoyo);
    }
    // New menus go on from the count saved at the last level part; kills made after it are not
    // carried over.
    totalKillCount = killedInLevel;
    // The level manager refused the level the stored number picks: home stays, saying so.
    if (const LevelManager* manager = LevelManager::Instance.Get(); manager && manager->refusedLevel) {
        for (size_t e = 0; e < hint.size(); ++e) {
            if (sb::Label* label = missing_.Need(hint[e], *this, "hint entry " + std::to_string(e))) {
                label->text = "LEVEL " + std::to_string(StoredLevelNumber()) + " COULD NOT BE LOADED";
                label->fontSize = kRefusalFontSize;
            }
        }
    }

    ScreenChanges::Tell("home", true);
    ScreenChanges::Tell("progression", true);
}

void UIController::OnDestroy() {
    // The pulse is endless; it stops where it is, as the strip goes with the scene.
    if (sb::Image* image = SlotImage(CurrentSlot())) sb::KillTweens(image->GetTransform());
    // Only the menus that filled the calls in (the latest made) empty them.
    if (Instance.Get() == this) {
        ScreenCalls::Get().startGame = nullptr;
        ScreenCalls::Get().showLevelComplete = nullptr;
    }
}

int UIController::CurrentSlot() {
    // Wide, so that no stored number overflows; a number below 1 (an edited store, with no level
    // manager to mend it) still names a slot.
    const int64_t slot = (static_cast<int64_t>(StoredLevelNumber()) - 1) % kSlotCount;
    return static_cast<int>(slot < 0 ? slot + kSlotCount : slot);
}

// Returns the image on the first child of the slot. Each gap on the way is reported and gives
// null, so callers skip that slot and the rest of the strip still works. The range test has to
// come before Child(slot).
sb::Image* UIController::SlotImage(int slot) {
    sb::Transform* parent = missing_.Need(progressionParent, *this, "progressionParent");
    if (!parent) return nullptr;
    if (slot >= parent->ChildCount() || parent->Child(slot).ChildCount() == 0) {
        missing_.Report(*this, "progressionParent slot " + std::to_string(slot),
                        "progressionParent has no slot " + std::to_string(slot) + " with an image child");
        return nullptr;
    }
    sb::Image* image = parent->Child(slot).Child(0).Owner().GetComponent<sb::Image>();
    if (!image)
        missing_.Report(*this, "progressionParent slot " + std::to_string(slot),
                        "slot " + std::to_string(slot) + " of progressionParent has no Image on its first child");
    return image;
}

bool UIController::IsBossEntry(int index) {
    const LevelManager* manager = LevelManager::Instance.Get();
    if (!manager || manager->levels.empty()) {
        missing_.Report(*this, "LevelManager levels", "no LevelManager with levels: the strip shows no boss level");
        return false;
    }
    // The strip may have more slots than there are levels, so the list repeats: with three levels,
    // entry 4 reads levels[1]. A null level counts as no boss.
    const Level* level = manager->levels[static_cast<size_t>(index) % manager->levels.size()].Get();
    return level && level->isBossLevel;
}

// Each call counts one kill, while `amount` is the money it earns. The totalMoney label is not
// rewritten here; OnStart fills it from the store in the next scene.
void UIController::OnEnemyKilled(int amount) {
    ++totalKillCount;
    // append, not "x" + text: GCC 12's optimiser warns falsely (-Wrestrict) on a one-letter literal.
    if (sb::Label* label = missing_.Need(killCount, *this, "killCount"))
        label->text = std::string("x").append(std::to_string(totalKillCount));
    totalKillAmount += amount;
    if (sb::Label* label = missing_.Need(moneyLevel, *this, "moneyLevel"))
        label->text = std::string("+").append(std::to_string(totalKillAmount));
    // Stored at once, so the money stays even when the level fails afterwards.
    sb::Preferences& prefs = sb::Prefs();
    prefs.SetInt(TotalMoneyKey, SaturatingAdd(prefs.GetInt(TotalMoneyKey, 0), amount));
}

// Fixes the count a retry resumes from: with 4 kills at this part and 2 more before failing, the
// retry starts at 4.
void UIController::OnLevelPartComplete() { killedInLevel = totalKillCount; }

void UIController::OnLevelComplete() {
    // The first completion only claims the outcome. The screen comes later through
    // ShowLevelComplete, and a failure in between finds outcome_ taken and is ignored.
    if (outcome_ == Outcome::None) {
        outcome_ = Outcome::Complete;
        return;
    }
    // A repeated completion ends here; only one that follows a failure goes on to clear the
    // checkpoint.
    if (outcome_ != Outcome::Failed) return;
    // The HUD has counted its parts back to 0, so the retry starts the level again: from the last
    // checkpoint it would find no part left to reach.
    sb::Log("UIController: level complete after the level failed: no screen; the retry starts the level again");
    killedInLevel = 0;
    PlayerController::PlayerPos = {};
}

void UIController::OnLevelFailed() {
    if (outcome_ != Outcome::None) {
        sb::Log(outcome_ == Outcome::Failed ? "UIController: the level failed again: no second screen"
                                            : "UIController: level failed after the level was complete: no screen");
        return;
    }
    // Set before the screen is shown, so a completion that arrives afterwards is treated as late.
    outcome_ = Outcome::Failed;
    ShowLevelFailed();
}

void UIController::StartGame() {
    AnalyticsService::LevelStart(StoredLevelNumber());
    if (sb::CanvasGroup* group = missing_.Need(home, *this, "home")) {
        // Input goes off at once, not at the end of the fade, so a second press cannot start the
        // game again meanwhile.
        group->interactable = false;
        // Real time keeps the fade at its length whatever the game's time scale is.
        sb::FadeTo(*group, 0, kHomeFadeTime).SetRealTime();
        ScreenChanges::Tell("home", false);
    }
    if (sb::CanvasGroup* group = missing_.Need(ingame, *this, "ingame")) {
        sb::FadeTo(*group, 1, kHomeFadeTime).SetRealTime();
        ScreenChanges::Tell("ingame", true);
        // FixDotCount shows levelDotCount dots, so the chosen Level must have sent its count by
        // now; it does so on its first frame.
        if (InGameUI* hud = group->Owner().GetComponent<InGameUI>())
            hud->FixDotCount();
        else
            missing_.Report(*this, "ingame InGameUI", "ingame's object has no InGameUI");
    }
    // The strip waits 0.4 s and then fades for 0.5 s, so it is gone about 0.9 s after the press.
    // The change is told from the tween's start callback because the strip still shows in full
    // here.
    if (sb::CanvasGroup* group = missing_.Need(progression, *this, "progression"))
        sb::FadeTo(*group, 0, kStripFadeTime).SetDelay(kStripFadeDelay).SetRealTime().OnStart([] {
            ScreenChanges::Tell("progression", false);
        });
}

// Unlike the lookups through missing_, this one reports nothing: its callers simply skip their
// step when there is no HUD.
InGameUI* UIController::Hud() const {
    sb::CanvasGroup* group = ingame.Get();
    return group ? group->Owner().GetComponent<InGameUI>() : nullptr;
}

void UIController::FadeBossBar() {
    InGameUI* hud = Hud();
    if (hud && hud->bossHealthBar) sb::FadeTo(*hud->bossHealthBar, 0, kBossBarFadeTime).SetRealTime();
}

// Reads the stored number, which NextLevelButton raises only later, so the result names the level
// just played. A missing label is reported and the other is still written.
void UIController::ShowLevelNumber() {
    const std::string text = "LEVEL " + std::to_string(StoredLevelNumber());
    for (size_t e = 0; e < 2; ++e) {
        if (e < levels.size() && levels[e])
            levels[e]->text = text;
        else
            missing_.Report(*this, "levels entry " + std::to_string(e));
    }
}

// The buttons work only once the screen is fully visible. The callback checks a Ref because the
// scene may be reloaded during the fade.
void UIController::FadeInResult(sb::CanvasGroup& screen) {
    sb::FadeTo(screen, 1, kResultFadeTime).SetRealTime().OnComplete([group = sb::Ref<sb::CanvasGroup>(screen)] {
        if (sb::CanvasGroup* shown = group.Get()) shown->interactable = true;
    });
}

void UIController::ShowLevelFailed() {
    if (resultShown_) {
        sb::Log("UIController: a result screen is shown already: no level-failed screen");
        return;
    }
    // Nothing here sets this back to false; the reload behind either button brings new menus with
    // their own flag.
    resultShown_ = true;
    FadeBossBar();
    EventController::PlayMediumHaptic();
    ShowLevelNumber();
    if (sb::CanvasGroup* group = missing_.Need(ingame, *this, "ingame")) {
        sb::FadeTo(*group, 0, kResultFadeTime).SetRealTime();
        ScreenChanges::Tell("ingame", false);
    }
    // The other result screen is switched off altogether, since this scene shows only one.
    if (sb::CanvasGroup* group = missing_.Need(levelComplete, *this, "levelComplete")) group->Owner().SetActive(false);
    if (sb::CanvasGroup* group = missing_.Need(levelFailed, *this, "levelFailed")) {
        FadeInResult(*group);
        ScreenChanges::Tell("levelFailed", true);
    }
}

void UIController::ShowLevelComplete() {
    // An outcome of Complete passes, because OnLevelComplete normally sets it before this call;
    // only a failure or a screen already shown stops it.
    if (outcome_ == Outcome::Failed || resultShown_) {
        sb::Log("UIController: a result screen is shown already: no level-complete screen");
        return;
    }
    // Needed when a level ends without OnLevelComplete, as at a boss's fall: a failure event after
    // this is then ignored.
    outcome_ = Outcome::Complete;
    resultShown_ = true;
    AnalyticsService::LevelFinish(StoredLevelNumber());
    // Cleared together with PlayerPos below, so the next level starts with no kills and no
    // checkpoint left from this one.
    killedInLevel = 0;
    // A boss level ends at the boss's fall, with parts the HUD never finished counting.
    if (InGameUI* hud = Hud()) hud->ForgetParts();
    FadeBossBar();
    PlayerController::PlayerPos = {};
    EventController::PlayMediumHaptic();
    ShowLevelNumber();
    if (sb::CanvasGroup* group = missing_.Need(ingame, *this, "ingame")) {
        sb::FadeTo(*group, 0, kResultFadeTime).SetRealTime();
        ScreenChanges::Tell("ingame", false);
    }
    if (sb::CanvasGroup* group = missing_.Need(levelFailed, *this, "levelFailed")) group->Owner().SetActive(false);
    if (sb::CanvasGroup* group = missing_.Need(levelComplete, *this, "levelComplete")) {
        FadeInResult(*group);
        ScreenChanges::Tell("levelComplete", true);
    }
}

// Must run before the reload, while outcome_ still tells which screen is open. With no result
// shown there is nothing to tell.
void UIController::TellResultGoes() {
    if (!resultShown_) return;
    ScreenChanges::Tell(outcome_ == Outcome::Failed ? "levelFailed" : "levelComplete", false);
}

void UIController::NextLevelButton() {
    sb::Preferences& prefs = sb::Prefs();
    // Only an edited store holds the largest number; the level after it is level 1 again.
    const int number = prefs.GetInt(LevelManager::LevelKey, 1);
    // Stored before the reload, because the new scene's menus read this number to pick their slot
    // and texts.
    prefs.SetInt(LevelManager::LevelKey, number == INT_MAX ? 1 : number + 1);
    TellResultGoes();
    GetWorld().LoadScene(0);
}

// Leaves the stored level, killedInLevel and PlayerPos alone, so the same level is played again
// from the last checkpoint.
void UIController::RestartButton() {
    // Play may have been slowed when the level ended; the retry has to start at normal speed.
    GetWorld().Time().SetTimeScale(1);
    TellResultGoes();
    GetWorld().LoadScene(0);
}
