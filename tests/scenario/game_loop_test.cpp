// The game scene's whole loop, played as the runner plays it: the first tap leaves home for the
// HUD, a won level shows the level-complete screen whose button reloads the scene at the next level
// with the money kept, and a failed one the level-failed screen whose button replays it from the
// last checkpoint.

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "content/content_problems.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "scenario/road_fixture.h"
#include "screens/in_game_ui.h"
#include "screens/ui_controller.h"

namespace {

UIController& Menus() { return *UIController::Instance; }

// Frames until the result screen's fade-in has ended and it takes taps.
bool UntilShown(RoadRun& run, sb::Ref<sb::CanvasGroup> UIController::*screen) {
    return run.RunUntil([&] { return (Menus().*screen)->interactable; }, kRoadLevelSeconds);
}

// A tap at the centre of the button's face, as a finger gives it.
void TapOn(RoadRun& run, const char* name) {
    sb::SceneObject* object = run.world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    const sb::Vec2 at = object->GetComponent<sb::Image>()->ScreenRect().center();
    std::string error;
    const std::string line =
        "frame " + std::to_string(run.world.FrameCount() + 2) + " " + std::to_string(at.x) + " " + std::to_string(at.y);
    const std::optional<sb::TapScript> tap = sb::TapScript::Parse(line, "tap", error);
    ASSERT_TRUE(tap) << error;
    run.runner.emplace(run.world, *tap);
    run.RunFor(0.2);
}

void Press(RoadRun& run, const char* name) {
    sb::SceneObject* object = run.world.Find(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<sb::Button>()->InvokeClick();
    run.RunFor(0.1);
}

}  // namespace

TEST(GameLoop, AWonLevelShowsItsScreenAndItsButtonReloadsAtTheNextLevelWithTheMoneyKept) {
    RoadRun run;
    run.Load(GoldenTapSeconds("level1_win.taps"));
    run.RunFor(0.3);
    EXPECT_EQ(Menus().home->Alpha(), 1);
    EXPECT_EQ(Menus().ingame->Alpha(), 0);
    run.RunFor(0.6);  // the first tap at 0.5 s and the 0.3 s fades
    EXPECT_EQ(Menus().home->Alpha(), 0);
    EXPECT_FALSE(Menus().home->interactable);
    EXPECT_EQ(Menus().ingame->Alpha(), 1);

    ASSERT_TRUE(UntilShown(run, &UIController::levelComplete));
    EXPECT_EQ(Menus().levelComplete->Alpha(), 1);
    EXPECT_EQ(Menus().levels[1]->text, "LEVEL 1");
    EXPECT_EQ(run.Raised("OnLevelFailed"), 0);
    const int money = sb::Prefs().GetInt(UIController::TotalMoneyKey);
    EXPECT_EQ(money, 5 * run.Raised("OnEnemyKill"));
    EXPECT_EQ(run.Raised("OnEnemyKill"), 2) << "the one on the take-off line and one in the spin's sweep";

    TapOn(run, "NextLevelButton");
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 2);
    EXPECT_EQ(run.Manager().currentLevel.Get(), run.Manager().levels[1].Get()) << "the ridge";
    EXPECT_EQ(Menus().home->Alpha(), 1) << "the reloaded scene opens at home";
    EXPECT_EQ(Menus().totalMoney->text, std::to_string(money));
    EXPECT_EQ(run.PlayerRoot().Position(), sb::Vec3{}) << "at the new level's start";
    EXPECT_EQ(ContentProblems(run.log.Lines()), std::vector<std::string>{});
}

TEST(GameLoop, AFailedLevelShowsItsScreenAndItsButtonReplaysFromTheLastCheckpoint) {
    RoadRun run;
    // No throws: the blade of the one past the path's end lands just after the last checkpoint.
    run.Load({0.5});
    ASSERT_TRUE(UntilShown(run, &UIController::levelFailed));
    EXPECT_EQ(run.Raised("OnLevelComplete"), 0);
    EXPECT_EQ(Menus().levels[0]->text, "LEVEL 1");
    EXPECT_EQ(InGameUI::currentLevel, 1) << "the first part's dot is done; the HUD counts the last 0.7 s later";
    const sb::Vec3 checkpoint = PlayerController::PlayerPos;
    EXPECT_NE(checkpoint, sb::Vec3{});

    Press(run, "RestartButton");
    EXPECT_EQ(sb::Prefs().GetInt(LevelManager::LevelKey), 1);
    EXPECT_EQ(run.Manager().currentLevel.Get(), run.Manager().levels[0].Get());
    EXPECT_EQ(run.PlayerRoot().Position(), checkpoint) << "the replay starts at the checkpoint";
    EXPECT_FALSE(run.Player().IsDead());
    EXPECT_EQ(InGameUI::Instance->levels[0]->sprite, InGameUI::Instance->currentCheckPoint)
        << "the HUD shows the part already done";
    EXPECT_EQ(ContentProblems(run.log.Lines()), std::vector<std::string>{});
}
