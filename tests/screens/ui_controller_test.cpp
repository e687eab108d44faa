#include <climits>
#include <string>
#include <vector>

#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/tween/tweens.h"
#include "player/player_controller.h"
#include "screens/screen_calls.h"
#include "screens_fixture.h"

namespace {

using Names = std::vector<std::string>;

int MediumHaptics() {
    int count = 0;
    for (const sb::HapticRequest& request : sb::HapticRecord()) count += request.impact == sb::HapticImpact::Medium;
    return count;
}

// The mobile events sent so far, as "name level".
Names MobileEvents() {
    Names events;
    for (const sb::AnalyticsEvent& event : sb::RecordedAnalytics())
        if (event.sdk == sb::AnalyticsSdk::Mobile)
            events.push_back(event.name + " " + std::to_string(std::get<int>(event.params.at("level"))));
    return events;
}

// The strip marks the slots before the current one done, the current one in progress, each in the
// boss sprites where its list entry (taken round a short list) is a boss level.
TEST(UIController, TheStripShowsTheLevelsDoneAndTheOneInProgress) {
    const Names none(15, "");
    const struct {
        const char* name;
        int stored;  // 0: nothing stored, a first launch
        std::vector<bool> boss;
        std::vector<std::pair<int, const char*>> marked;  // the slots that change
    } cases[] = {
        {"first launch", 0, {false, false, true}, {{0, "in progress"}}},
        {"sixteen starts the strip again", 16, {false, false, true}, {{0, "in progress"}}},
        {"done before a boss level", 3, {false, false, true}, {{0, "done"}, {1, "done"}, {2, "boss in progress"}}},
        {"a short list repeats along the strip",
         8,
         {false, true, false},
         {{0, "done"},
          {1, "boss done"},
          {2, "done"},
          {3, "done"},
          {4, "boss done"},
          {5, "done"},
          {6, "done"},
          {7, "boss in progress"}}},
    };
    for (const auto& c : cases) {
        ScreensScene scene;
        if (c.stored) sb::Prefs().SetInt(LevelManager::LevelKey, c.stored);
        ScreensSetup setup;
        setup.segments.assign(c.boss.size(), 2);
        setup.boss = c.boss;
        scene.Play(setup);
        scene.Frames(1);
        Names expected = none;
        for (const auto& [slot, sprite] : c.marked) expected[static_cast<size_t>(slot)] = sprite;
        EXPECT_EQ(scene.SlotSprites(), expected) << c.name;
        const int current = c.marked.back().first;
        EXPECT_TRUE(sb::IsTweening(scene.slots[static_cast<size_t>(current)]->GetTransform())) << c.name;
        EXPECT_EQ(scene.totalMoney->text, "0") << c.name;
        EXPECT_EQ(scene.home->Alpha(), 1) << c.name;
        EXPECT_EQ(scene.ingame->Alpha(), 0) << c.name;
        EXPECT_EQ(scene.levelFailed->Alpha(), 0) << c.name;
        EXPECT_FALSE(scene.levelFailed->interactable) << c.name;
        EXPECT_EQ(scene.screens, (Names{"home+", "progression+"})) << c.name;
    }
}

// Every fade of the start runs on real time: slow motion left over does not hold it back.
TEST(UIController, StartGameFadesHomeOutAndTheHudInAndReportsTheLevel) {
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 2);
    scene.Play();
    scene.Frames(1);
    scene.world.Time().SetTimeScale(0.2f);
    ScreenCalls::StartGame();

    EXPECT_FALSE(scene.home->interactable);
    EXPECT_EQ(MobileEvents(), Names{"level_start 2"});
    EXPECT_EQ(scene.LogCount("level_start 2"), 1);
    EXPECT_EQ(scene.levelText->text, "Level 2");
    EXPECT_EQ(scene.DotsActive(), (std::vector<bool>{true, true, true, false, false})) << "entry 1 has 3 parts";
    scene.Seconds(0.35f);
    EXPECT_EQ(scene.home->Alpha(), 0);
    EXPECT_EQ(scene.ingame->Alpha(), 1);
    EXPECT_EQ(scene.progression->Alpha(), 1) << "the strip waits 0.4 s";
    EXPECT_EQ(scene.screens, (Names{"home+", "progression+", "home-", "ingame+"}));
    scene.Seconds(0.6f);
    EXPECT_EQ(scene.progression->Alpha(), 0);
    EXPECT_EQ(scene.screens.back(), "progression-");
}

TEST(UIController, EachKillCountsAndStoresItsMoneyAtOnce) {
    ScreensScene scene;
    sb::Prefs().SetInt(UIController::TotalMoneyKey, 40);
    scene.Play();
    scene.Frames(1);
    EXPECT_EQ(scene.totalMoney->text, "40");
    for (int kill = 1; kill <= 3; ++kill) {
        EventController::OnEnemyKillCalled(5);
        EXPECT_EQ(sb::Prefs().GetInt(UIController::TotalMoneyKey), 40 + 5 * kill);
    }
    EXPECT_EQ(scene.killCount->text, "x3");
    EXPECT_EQ(scene.moneyLevel->text, "+15");
}

// The failed screen shows at once, and its retry takes no tap until its 0.1 s fade has ended; the
// retry puts the time scale back and loads the scene again.
TEST(UIController, LevelFailedShowsAtOnceAndItsRetryWorksAfterTheFade) {
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 4);
    scene.Play();
    scene.Frames(1);
    ScreenCalls::StartGame();
    scene.Seconds(0.3f);
    scene.world.Time().SetTimeScale(0.2f);
    EventController::OnLevelFailedCalled();

    EXPECT_EQ(MediumHaptics(), 1);
    EXPECT_EQ(scene.levelLabels[0]->text, "LEVEL 4");
    EXPECT_EQ(scene.levelLabels[1]->text, "LEVEL 4");
    EXPECT_FALSE(scene.levelComplete->Owner().ActiveSelf());
    EXPECT_FALSE(scene.levelFailed->interactable);
    EXPECT_EQ(scene.screens.back(), "levelFailed+");
    scene.Tap(*scene.retry);  // two frames: inside the fade
    EXPECT_EQ(scene.loads, 1);
    scene.Seconds(0.1f);
    EXPECT_EQ(scene.levelFailed->Alpha(), 1);
    EXPECT_EQ(scene.ingame->Alpha(), 0);
    EXPECT_TRUE(scene.levelFailed->interactable);
    EXPECT_EQ(MobileEvents(), Names{"level_start 4"}) << "a failure reports no finish";

    scene.Tap(*scene.retry);
    EXPECT_EQ(scene.loads, 2);
    EXPECT_EQ(scene.world.Time().TimeScale(), 1);
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 4);
}

// The complete screen reports the finish of the level just played and sends the next attempt to the
// start; its next button then stores the following level.
TEST(UIController, LevelCompleteReportsTheFinishAndNextLevelMovesOn) {
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 6);
    scene.Play();
    scene.Frames(1);
    ScreenCalls::StartGame();
    EventController::OnEnemyKillCalled(5);
    EventController::OnLevelPartCompleteCalled();
    PlayerController::PlayerPos = {3, 0, 40};
    EventController::OnLevelCompleteCalled();
    scene.Frames(2);
    EXPECT_EQ(UIController::killedInLevel, 1);
    ScreenCalls::ShowLevelComplete();  // the player's call, a second of real time later

    EXPECT_EQ(MobileEvents(), (Names{"level_start 6", "level_finish 6"}));
    EXPECT_EQ(scene.LogCount("level_finish 6"), 1);
    EXPECT_EQ(UIController::killedInLevel, 0);
    EXPECT_EQ(PlayerController::PlayerPos, sb::Vec3{});
    EXPECT_EQ(scene.levelLabels[1]->text, "LEVEL 6");
    EXPECT_FALSE(scene.levelFailed->Owner().ActiveSelf());
    EXPECT_EQ(scene.screens.back(), "levelComplete+");
    scene.Seconds(0.1f);
    EXPECT_TRUE(scene.levelComplete->interactable);

    scene.Tap(*scene.next);
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 7);
    EXPECT_EQ(scene.loads, 2);
}

// The boss's fall completes its level before the HUD has counted every part; the next level must
// not start with the boss level's dots already done.
TEST(UIController, ALevelTheBossCompletesLeavesNoPartsDoneForTheNext) {
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 3);
    scene.Play({.segments = {2, 3, 3}, .boss = {false, false, true}});
    scene.Frames(1);
    ScreenCalls::StartGame();
    EventController::OnLevelPartCompleteCalled();
    scene.Seconds(0.8f);
    ASSERT_EQ(InGameUI::currentLevel, 1);
    EventController::OnLevelCompleteCalled();
    ScreenCalls::ShowLevelComplete();
    EXPECT_EQ(InGameUI::currentLevel, 0);
}

// A replay after a failure goes on from the last checkpoint: its kill count and its part dots.
TEST(UIController, AReplayAfterAFailureResumesAtTheLastCheckpoint) {
    ScreensScene scene;
    sb::Prefs().SetInt(LevelManager::LevelKey, 2);  // entry 1: three parts
    scene.Play();
    scene.Frames(1);
    ScreenCalls::StartGame();
    EventController::OnEnemyKillCalled(5);
    EventController::OnEnemyKillCalled(5);
    EventController::OnLevelPartCompleteCalled();
    scene.Seconds(0.8f);
    EventController::OnEnemyKillCalled(5);
    EventController::OnEnemyKillCalled(5);
    EventController::OnLevelFailedCalled();
    scene.Seconds(0.2f);
    scene.Tap(*scene.retry);
    ASSERT_EQ(scene.loads, 2);
    scene.Frames(1);

    EXPECT_EQ(scene.DotSprites(), (Names{"part done", "", "", "", ""}));
    EventController::OnEnemyKillCalled(5);
    EXPECT_EQ(scene.killCount->text, "x3");
    EXPECT_EQ(scene.moneyLevel->text, "+5") << "the money of the scene load only";
    EXPECT_EQ(sb::Prefs().GetInt(UIController::TotalMoneyKey), 25) << "money earned is kept";

    int completed = 0;
    EventController::SetRaiseListener(
        [&completed](std::string_view name, const sb::MessageArg&) { completed += name == "OnLevelComplete"; });
    for (int part = 0; part < 2; ++part) {
        EventController::OnLevelPartCompleteCalled();
        scene.Seconds(0.8f);
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(InGameUI::currentLevel, 0);
}

// An attempt has one outcome on screen: whichever of complete and failed comes first. The hub
// still raises the later event; only its screen stays shut, and the menus say so.
TEST(UIController, TheFirstOutcomeOfAnAttemptIsTheOnlyOneShown) {
    enum Step { Failed, Complete, CompleteScreen };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* shown;
        int refusals;  // the late reports the menus log
    } cases[] = {
        {"a second failure", {Failed, Failed}, "levelFailed+", 1},
        {"complete after a failure", {Failed, Complete, CompleteScreen}, "levelFailed+", 2},
        {"a failure while the complete screen waits", {Complete, Failed, CompleteScreen}, "levelComplete+", 1},
        {"a failure after the complete screen", {Complete, CompleteScreen, Failed}, "levelComplete+", 1},
    };
    for (const auto& c : cases) {
        ScreensScene scene;
        scene.Play();
        scene.Frames(1);
        ScreenCalls::StartGame();
        int raises = 0;
        EventController::SetRaiseListener([&raises](std::string_view name, const sb::MessageArg&) {
            raises += name == "OnLevelFailed" || name == "OnLevelComplete";
        });
        for (Step step : c.steps) {
            if (step == Failed) EventController::OnLevelFailedCalled();
            if (step == Complete) EventController::OnLevelCompleteCalled();
            if (step == CompleteScreen) ScreenCalls::ShowLevelComplete();
            scene.Frames(1);
        }
        scene.Seconds(0.2f);
        Names results;
        for (const std::string& change : scene.screens)
            if (change.rfind("level", 0) == 0) results.push_back(change);
        EXPECT_EQ(results, Names{c.shown}) << c.name;
        EXPECT_EQ(MediumHaptics(), 1) << c.name;
        const bool failedShown = std::string(c.shown) == "levelFailed+";
        EXPECT_EQ(scene.levelFailed->Owner().ActiveSelf(), failedShown) << c.name;
        EXPECT_EQ(scene.levelComplete->Owner().ActiveSelf(), !failedShown) << c.name;
        EXPECT_EQ((failedShown ? scene.levelFailed : scene.levelComplete)->Alpha(), 1) << c.name;
        int events = 0;
        for (Step step : c.steps) events += step != CompleteScreen;
        EXPECT_EQ(raises, events) << c.name;
        EXPECT_EQ(scene.LogCount("UIController"), c.refusals) << c.name;
    }
}

// The HUD completes a level whose last part was reached just before the player fell: the HUD's
// part count starts again, so the retry must too, from the level's start with no kills kept, not
// from the last checkpoint (the path's end), where the parts left could never be reached.
TEST(UIController, ALevelCompletedAfterItsFailureIsRetriedFromItsStart) {
    ScreensScene scene;
    scene.Play();
    scene.Frames(1);
    ScreenCalls::StartGame();
    EventController::OnEnemyKillCalled(5);
    EventController::OnLevelPartCompleteCalled();
    PlayerController::PlayerPos = {0, 0, 80};
    EventController::OnLevelFailedCalled();
    scene.Frames(1);
    ASSERT_EQ(UIController::killedInLevel, 1);
    EventController::OnLevelCompleteCalled();
    scene.Frames(1);
    EXPECT_EQ(PlayerController::PlayerPos, sb::Vec3{});
    EXPECT_EQ(UIController::killedInLevel, 0);
}

// Destroying the menus alone stops the current slot's pulse where it stands; the menus and the HUD
// empty their screen calls as they go, which then do nothing.
TEST(UIController, GoingStopsThePulseUnfinishedAndEmptiesItsCalls) {
    ScreensScene scene;
    scene.Play();
    scene.Seconds(0.2f);
    sb::Transform& slot = scene.slots[0]->GetTransform();
    const float midway = slot.LocalScale().x;
    ASSERT_GT(midway, 1);
    ASSERT_LT(midway, 1.3f);
    scene.world.Destroy(*scene.menus);
    scene.world.Destroy(*scene.hud);
    scene.Frames(3);
    EXPECT_EQ(slot.LocalScale().x, midway);
    EXPECT_FALSE(ScreenCalls::Get().startGame);
    EXPECT_FALSE(ScreenCalls::Get().showLevelComplete);
    EXPECT_FALSE(ScreenCalls::Get().setLevelDotCount);
    EXPECT_FALSE(UIController::Instance);
    EXPECT_FALSE(InGameUI::Instance);
    ScreenCalls::StartGame();
    EXPECT_TRUE(sb::RecordedAnalytics().empty());
}

}  // namespace

namespace {

// The checkpoint's kill count and the parts done belong to one run: a new run in the same process
// (the runner's next run, the next test) starts without them.
TEST(UIController, ANewRunStartsWithoutTheLastRunsCheckpoint) {
    UIController::killedInLevel = 4;
    InGameUI::currentLevel = 1;
    ScreensScene scene;  // its FreshGameRun resets the run
    scene.Play();
    scene.Frames(1);
    EventController::OnEnemyKillCalled(5);
    EXPECT_EQ(scene.killCount->text, "x1");
    EXPECT_EQ(scene.DotSprites(), Names(5, ""));
}

}  // namespace

namespace {

// Numbers at the top of the range (an edited store) neither wrap to negative nor overflow: the level
// after the last number is level 1 again, and the money total stops at its largest value.
TEST(UIController, StoredNumbersAtTheTopOfTheRangeDoNotWrap) {
    {
        ScreensScene scene;
        sb::Prefs().SetInt(LevelManager::LevelKey, INT_MAX);
        scene.Play();
        scene.Frames(1);
        scene.menus->NextLevelButton();
        EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1);
        EXPECT_EQ(scene.LogCount("below 1"), 0) << "the reloaded level manager had nothing to mend";
    }
    ScreensScene scene;
    sb::Prefs().SetInt(UIController::TotalMoneyKey, INT_MAX - 2);
    scene.Play();
    scene.Frames(1);
    EventController::OnEnemyKillCalled(5);
    EXPECT_EQ(sb::Prefs().GetInt(UIController::TotalMoneyKey), INT_MAX);
}

}  // namespace
