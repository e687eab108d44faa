/*
 * Runs the in-game HUD: the dots for the level's parts, the star icons, the boss title and health
 * bar, and the tutorial hint. Events subscribed between OnEnable and OnDisable drive it, while the
 * number of dots arrives through ScreenCalls. A finished part waits as pending, then advances
 * currentLevel, and the last one announces the level's completion. The star icons follow
 * WeaponController::StarLeft, which EnableSideStar refills and the hands spend.
 */
#include "screens/in_game_ui.h"

#include <string>

#include "events/event_controller.h"
#include "level/level_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_tweens.h"
#include "player/weapon_controller.h"
#include "screens/screen_calls.h"
#include "services/audio_controller.h"

sb::Ref<InGameUI> InGameUI::Instance;
// Parts finished so far, and so also the index of the next dot to mark. Being static, it outlives
// a scene reload, and a retry resumes from it; completing the level or ForgetParts sets it back to
// 0.
int InGameUI::currentLevel = 0;

namespace {

constexpr float kPartDotDelay = 0.7f;
constexpr float kTitleFadeIn = 0.3f;
constexpr float kTitleHoldDelay = 1.2f;
constexpr float kTitleFadeOut = 0.2f;
constexpr float kPanelFadeTime = 0.2f;
constexpr float kPanelHideDelay = 0.1f;
constexpr float kIconFirstDelay = 0.15f;
constexpr float kIconDelayStep = 0.08f;
constexpr float kIconGrowTime = 0.2f;
constexpr float kIconShrinkTime = 0.3f;
constexpr float kBlinkInterval = 0.1f;
// Ten ticks 0.1 s apart make the hint blink for one second.
constexpr int kBlinkTicks = 10;
constexpr float kBossBarFadeTime = 0.3f;

}  // namespace

// The name must match the string given to CallRepeating and CancelCall, which find the method by
// it.
void InGameUI::RegisterOperations(sb::OperationRegistrar<InGameUI>& ops) { ops.Add("Blink", &InGameUI::Blink); }

void InGameUI::OnCreate() {
    Instance = *this;
    // Filled at creation: the chosen Level hands its count over on its first frame, which comes after
    // every creation step of the scene, whatever the order the objects were made in.
    ScreenCalls::Get().setLevelDotCount = [self = sb::Ref<InGameUI>(*this)](int count) {
        if (InGameUI* hud = self.Get()) hud->levelDotCount = count;
    };
}

// With 5 dots, currentLevel 2 and one part pending, the count becomes 3. At currentLevel 4 the
// pending part is the last, so the count stays at 4 and that part has to be played again.
void InGameUI::OnDestroy() {
    // A reload inside a part's 0.7 s (a quick retry) would lose it, and the replay, which starts past
    // its checkpoint, could never complete the level; the part that would end the level is not one.
    for (; partsPending_ > 0 && currentLevel + 1 < levelDotCount; --partsPending_) ++currentLevel;
    // Only the HUD that filled the call in (the latest made) empties it.
    if (Instance.Get() == this) ScreenCalls::Get().setLevelDotCount = nullptr;
}

void InGameUI::OnEnable() {
    EventController::OnLevelPartComplete.Subscribe(Handler<&InGameUI::OnLevelPartComplete>(*this));
    EventController::OnStarThrow.Subscribe(Handler<&InGameUI::OnStarThrow>(*this));
    EventController::SendUnfreezeEvent.Subscribe(Handler<&InGameUI::DisableSideStar>(*this));
    EventController::OnEnableStarUI.Subscribe(Handler<&InGameUI::EnableSideStar>(*this));
    EventController::OnSlowmoStarted.Subscribe(Handler<&InGameUI::OnSlowmoStart>(*this));
    EventController::OnBossHit.Subscribe(Handler<&InGameUI::OnBossHit>(*this));
}

void InGameUI::OnDisable() {
    EventController::OnLevelPartComplete.Unsubscribe(Handler<&InGameUI::OnLevelPartComplete>(*this));
    EventController::OnStarThrow.Unsubscribe(Handler<&InGameUI::OnStarThrow>(*this));
    EventController::SendUnfreezeEvent.Unsubscribe(Handler<&InGameUI::DisableSideStar>(*this));
    EventController::OnEnableStarUI.Unsubscribe(Handler<&InGameUI::EnableSideStar>(*this));
    EventController::OnSlowmoStarted.Unsubscribe(Handler<&InGameUI::OnSlowmoStart>(*this));
    EventController::OnBossHit.Unsubscribe(Handler<&InGameUI::OnBossHit>(*this));
}

void InGameUI::OnStart() {
    if (sb::Transform* hint = missing_.Need(tutorial, *this, "tutorial")) hint->Owner().SetActive(false);
    // The parts done in an earlier attempt at this level.
    for (int i = 0; i < currentLevel && i < static_cast<int>(levels.size()); ++i)
        if (levels[static_cast<size_t>(i)]) levels[static_cast<size_t>(i)]->sprite = currentCheckPoint;
}

// Depends on levelDotCount being set already: with a count of 3 and 5 entries, dots 0 to 2 are
// shown and 3 and 4 hidden.
void InGameUI::FixDotCount() {
    if (sb::Label* label = missing_.Need(levelText, *this, "levelText"))
        label->text = "Level " + std::to_string(sb::Prefs().GetInt(LevelManager::LevelKey, 1));
    for (size_t i = 0; i < levels.size(); ++i)
        if (missing_.Have(static_cast<bool>(levels[i]), *this, "levels entry " + std::to_string(i)))
            levels[i]->Owner().SetActive(static_cast<int>(i) < levelDotCount);
}

void InGameUI::OnLevelPartComplete() {
    // Real time: the slow motion around a checkpoint does not hold the level's end back.
    ++partsPending_;
    sb::DelayedCall(kPartDotDelay,
                    [this] {
                        // Taken off before anything else, so that a HUD destroyed as a result of
                        // this call does not count the same part again in OnDestroy.
                        --partsPending_;
                        if (currentLevel >= 0 && currentLevel < static_cast<int>(levels.size()) &&
                            levels[static_cast<size_t>(currentLevel)])
                            levels[static_cast<size_t>(currentLevel)]->sprite = currentCheckPoint;
                        else
                            missing_.Report(*this, "levels entry " + std::to_string(currentLevel));
                        ++currentLevel;
                        if (currentLevel >= levelDotCount) {
                            // Reset before the event goes out, so its handlers, and any scene they
                            // load, start from part 0. With 3 dots, the third part raises the
                            // count from 2 to 3 and lands here.
                            currentLevel = 0;
                            EventController::OnLevelCompleteCalled();
                        }
                    })
        .SetRealTime()
        .SetTarget(*this);  // found by the HUD, so ForgetParts can drop it
}

// Killing the waiting calls is not enough: a partsPending_ left above 0 would be added to
// currentLevel again by OnDestroy.
void InGameUI::ForgetParts() {
    sb::KillTweens(*this);
    partsPending_ = 0;
    currentLevel = 0;
}

// Finds the graphic by position in the tree: the panel's first child holds the icons, and the
// second child of each icon is its star. The index must not be negative; one past the last icon is
// reported and gives null.
sb::Transform* InGameUI::StarGraphic(int index) {
    sb::CanvasGroup* panel = missing_.Need(sideStar, *this, "sideStar");
    if (!panel) return nullptr;
    sb::Transform& root = panel->GetTransform();
    // Tested from the outside in, as each child may be read only once it is known to exist.
    if (root.ChildCount() == 0 || index >= root.Child(0).ChildCount() || root.Child(0).Child(index).ChildCount() < 2) {
        missing_.Report(*this, "sideStar icon " + std::to_string(index),
                        "sideStar has no star icon " + std::to_string(index) + " with a star graphic");
        return nullptr;
    }
    return &root.Child(0).Child(index).Child(1);
}

void InGameUI::OnStarThrow() {
    // The hand tells before it spends; with none left (both hands on the last star) no icon stands
    // for the throw.
    const int left = WeaponController::StarLeft;
    if (left < 1 || left > kStarCount) return;
    // Icons go out in order from the first: a full budget gives index 0, and one star left gives
    // index kStarCount - 1.
    if (sb::Transform* star = StarGraphic(kStarCount - left)) sb::ScaleTo(*star, 0, kIconShrinkTime).SetRealTime();
}

// Either payload hides the hint, but only true also fades the star panel, which is clear 0.3 s of
// real time later.
void InGameUI::DisableSideStar(bool val) {
    if (sb::Transform* hint = missing_.Need(tutorial, *this, "tutorial")) hint->Owner().SetActive(false);
    if (!val) return;
    if (sb::CanvasGroup* panel = missing_.Need(sideStar, *this, "sideStar"))
        sb::FadeTo(*panel, 0, kPanelFadeTime).SetDelay(kPanelHideDelay).SetRealTime();
}

void InGameUI::EnableSideStar() {
    if (IsBossLevel()) {
        // The title's object stays active after its image has faded, so this test keeps later
        // refills from repeating the laugh and the title.
        if (sb::Image* title = missing_.Need(bossTitle, *this, "bossTitle"); title && !title->Owner().ActiveSelf()) {
            AudioController::Instance().PlayBossLaughAudio();
            title->Owner().SetActive(true);
            sb::FadeTo(*title, 1, kTitleFadeIn);
            // Both tweens are started now: the title is full at 0.3 s, starts to fade at 1.2 s and
            // is gone at 1.4 s.
            sb::FadeTo(*title, 0, kTitleFadeOut).SetDelay(kTitleHoldDelay);
        }
    }
    // Refilled ahead of the panel lookup, so a missing panel does not cost the player the blades.
    WeaponController::StarLeft = kStarCount;
    sb::CanvasGroup* panel = missing_.Need(sideStar, *this, "sideStar");
    if (!panel) return;
    sb::FadeTo(*panel, 1, kPanelFadeTime).SetRealTime();
    for (int i = 0; i < kStarCount; ++i) {
        sb::Transform* star = StarGraphic(i);
        if (!star) break;
        star->SetLocalScale({0, 0, 0});
        // Each icon starts 0.08 s after the one before: icon 2 waits 0.15 + 0.16 = 0.31 s and is
        // full size at 0.51 s.
        sb::ScaleTo(*star, 1, kIconGrowTime)
            .SetDelay(kIconFirstDelay + kIconDelayStep * static_cast<float>(i))
            .SetRealTime();
    }
}

void InGameUI::OnSlowmoStart() {
    if (sb::CanvasGroup* bar = missing_.Need(bossHealthBar, *this, "bossHealthBar");
        bar && bar->Alpha() == 0 && IsBossLevel())
        bar->SetAlpha(1);
    // The hint belongs to level 1 alone; a level number not saved yet counts as 1.
    if (sb::Prefs().GetInt(LevelManager::LevelKey, 1) != 1) return;
    sb::Transform* hint = missing_.Need(tutorial, *this, "tutorial");
    if (!hint) return;
    if (hint->ChildCount() < 2) {
        missing_.Report(*this, "tutorial frames", "tutorial has fewer than two frames");
        return;
    }
    hint->Owner().SetActive(true);
    // A new slow motion starts the blink again from its first frame.
    CancelCall("Blink");
    blinkFlag_ = false;
    blinksLeft_ = kBlinkTicks;
    CallRepeating("Blink", kBlinkInterval, kBlinkInterval);
}

// Stops its own repetition when the ticks run out or the hint is gone. The hint itself stays on
// until DisableSideStar hides it.
void InGameUI::Blink() {
    sb::Transform* hint = tutorial.Get();
    if (!hint || hint->ChildCount() < 2 || blinksLeft_ <= 0) {
        CancelCall("Blink");
        return;
    }
    // The flag starts false, so the first tick shows frame 1 and the tenth ends on frame 0.
    hint->Child(0).Owner().SetActive(blinkFlag_);
    hint->Child(1).Owner().SetActive(!blinkFlag_);
    blinkFlag_ = !blinkFlag_;
    if (--blinksLeft_ == 0) CancelCall("Blink");
}

void InGameUI::OnBossHit(float val) {
    sb::Image* fill = missing_.Need(bossHealth, *this, "bossHealth");
    if (!fill) return;
    // The hit is a share of the whole bar: a fill of 0.5 hit twice by 0.25 reaches 0, and the bar
    // fades out.
    fill->SetFillAmount(fill->FillAmount() - val);
    if (fill->FillAmount() <= 0)
        if (sb::CanvasGroup* bar = missing_.Need(bossHealthBar, *this, "bossHealthBar"))
            sb::FadeTo(*bar, 0, kBossBarFadeTime).SetRealTime();
}

bool InGameUI::IsBossLevel() {
    const LevelManager* manager = LevelManager::Instance.Get();
    if (manager && manager->currentLevel) return manager->currentLevel->isBossLevel;
    missing_.Report(*this, "LevelManager currentLevel", "no level chosen: the HUD plays it as no boss level");
    return false;
}
