// A run set up as the programs set it up (GameSession) prints, beside the engine's and the hub's
// lines, each scripted press and each change of screen, stamped with the frame it happens in, and
// ends with a result that counts the whole run's kills and money and says how the last attempt went.

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/shared/tap_file.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scenario/road_lines.h"
#include "screens/screen_changes.h"
#include "shared/game_session.h"

namespace {

struct SessionLinesTest : ::testing::Test {
    FreshGameRun fresh;
    sb::LogCapture log;  // the teardown's lines come after the printer has gone
    std::ostringstream out;

    // The index of the first line at or after `from` that holds `text`, or -1.
    static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[i].find(text) != std::string::npos) return i;
        return -1;
    }
};

TEST_F(SessionLinesTest, PressesAndScreenChangesAreLinesOfTheirFrame) {
    ResetForGameRun();
    GameSession session({}, out);
    // A menu button of the test's own, over the road's screens (whose own buttons have other names).
    sb::Scene& scene = *session.World().ActiveScene();
    sb::Canvas& canvas = scene.CreateObject("menu").AddComponent<sb::Canvas>();
    canvas.sortOrder = 500;
    sb::SceneObject& next = scene.CreateObject("TestMenuButton", &canvas.GetTransform());
    next.AddComponent<sb::UiRect>().SetSizeDelta({300, 120});
    next.AddComponent<sb::Image>();
    next.AddComponent<sb::Button>().AddListener([] { sb::Log("clicked"); });

    sb::TapScript script;
    script.Add({10, {}, "TestMenuButton"});
    script.Add({20, {}, "LevelFailedRetry"});
    sb::HeadlessRunner runner(session.World(), script, {540, 960});
    runner.RunFrames(12);
    ScreenChanges::Tell("levelComplete", true);
    runner.RunFrames(10);
    const std::vector<std::string> lines = SplitLines(out.str());

    const int pressed = Find(lines, R"({"frame":10,"real":0.167,"game":0.167,"kind":"press","name":"TestMenuButton"})");
    EXPECT_GE(pressed, 0) << out.str();
    EXPECT_GT(Find(lines, R"("kind":"log","text":"clicked")"), pressed) << "the click comes after its press";
    EXPECT_GE(Find(lines, R"({"frame":12,"real":0.2,"game":0.2,"kind":"screen","name":"levelComplete","shown":true})"),
              0);
    EXPECT_GE(Find(lines, R"({"frame":20,"real":0.333,"game":0.333,"kind":"press","name":"LevelFailedRetry",)"
                          R"("found":false})"),
              0);
    EXPECT_GE(Find(lines, "no active button on an object named 'LevelFailedRetry' to press on frame 20"), 0);
}

TEST_F(SessionLinesTest, TheResultCountsTheRunsKillsAndTellsHowTheLastAttemptWent) {
    std::string error;
    const auto taps =
        sb::ReadTapFile(std::string(STILLBLADE_SOURCE_DIR) + "/tests/scenario/golden_taps/level1.taps", error);
    ASSERT_TRUE(taps) << error;
    ResetForGameRun();
    GameSession session({}, out);
    sb::HeadlessRunner runner(session.World(), *taps, {540, 960});
    runner.RunFor(kRoadLevelSeconds);
    session.WriteResult();
    // A retry: the scene loads again and its attempt has not ended when the run stops.
    session.World().LoadScene(0);
    runner.RunFrames(30);
    session.WriteResult();

    int kills = 0, money = 0, scenes = 0;
    std::vector<nlohmann::json> results;
    for (const std::string& text : SplitLines(out.str())) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (line["kind"] == "event" && line["name"] == "OnEnemyKill") ++kills, money += line["payload"].get<int>();
        if (line["kind"] == "scene") ++scenes;
        if (line["kind"] == "result") results.push_back(line);
    }
    EXPECT_GT(kills, 0) << "the taps fell some of the ambush";
    EXPECT_EQ(scenes, 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]["outcome"], "failed");
    EXPECT_EQ(results[1]["outcome"], "running") << "a load starts a new attempt";
    for (const nlohmann::json& result : results) {
        EXPECT_EQ(result["level"], 1);
        EXPECT_EQ(result["kills"], kills);
        EXPECT_EQ(result["money"], money);
    }
}

}  // namespace
