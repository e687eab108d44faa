// The headless run's lines of the hub: one per raise, stamped like every other line, with the
// payload as its JSON value and no payload field where the event has none.
#include <sstream>
#include <string>
#include <vector>

#include "events/event_controller.h"
#include "events/hub_event_lines.h"
#include "hub_test.h"
#include "platform/backend/headless/runner.h"
#include "platform/headless/event_lines.h"
#include "platform/scene/world.h"

namespace {

using HubEventLinesTest = HubTest;

TEST_F(HubEventLinesTest, EachRaiseIsOneLineUntilTheLinesGo) {
    sb::World world;
    std::ostringstream out;
    {
        sb::EventLines lines(world, out);
        HubEventLines hub(lines);
        sb::HeadlessRunner runner(world);
        runner.RunFrames(90);
        EventController::OnEnemyKillCalled(5);
        EventController::OnSlowmoStartedCalled();
        runner.RunFrames(1);
        EventController::OnSendUnfreezeEventCalled(false);
        EventController::OnEnable2DLightCalled(true);
        EventController::OnBossHitCalled(0.25f);
    }
    EventController::OnEnemyKillCalled(5);  // the lines are gone: nobody writes them
    EventController::OnLevelFailedCalled();
    EXPECT_EQ(
        out.str(),
        "{\"frame\":90,\"real\":1.5,\"game\":1.5,\"kind\":\"event\",\"name\":\"OnEnemyKill\",\"payload\":5}\n"
        "{\"frame\":90,\"real\":1.5,\"game\":1.5,\"kind\":\"event\",\"name\":\"OnSlowmoStarted\"}\n"
        "{\"frame\":91,\"real\":1.517,\"game\":1.517,\"kind\":\"event\",\"name\":\"SendUnfreezeEvent\",\"payload\":"
        "false}\n"
        "{\"frame\":91,\"real\":1.517,\"game\":1.517,\"kind\":\"event\",\"name\":\"OnEnable2DLight\",\"payload\":true}"
        "\n"
        "{\"frame\":91,\"real\":1.517,\"game\":1.517,\"kind\":\"event\",\"name\":\"OnBossHit\",\"payload\":0.25}\n");
}

// Every event of the hub has its line, with the name it is declared by.
TEST_F(HubEventLinesTest, EveryRaiserWritesItsEventsName) {
    sb::World world;
    std::ostringstream out;
    sb::EventLines lines(world, out);
    HubEventLines hub(lines);
    for (const HubRaiser& raiser : kHubRaisers) {
        SCOPED_TRACE(raiser.event);
        out.str("");
        raiser.raise();
        const std::string name = std::string("\"name\":\"") + raiser.event + "\"";
        EXPECT_NE(out.str().find(name), std::string::npos) << out.str();
        EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "one line per raise: " << out.str();
    }
}

// The run's result says how the attempt being played ended: the first end raised, as the result
// screens show one, until a scene load starts the next attempt. Kills and their money count over
// the whole run.
TEST_F(HubEventLinesTest, TheResultIsTheLastAttemptsFirstEndWithTheRunsKillsAndMoney) {
    sb::World world;
    std::ostringstream out;
    sb::EventLines lines(world, out);
    using Step = void (*)(HubEventLines&);
    const Step complete = [](HubEventLines&) { EventController::OnLevelCompleteCalled(); };
    const Step fail = [](HubEventLines&) { EventController::OnLevelFailedCalled(); };
    const Step part = [](HubEventLines&) { EventController::OnLevelPartCompleteCalled(); };
    const Step kill = [](HubEventLines&) { EventController::OnEnemyKillCalled(5); };
    const Step boss = [](HubEventLines&) { EventController::OnEnemyKillCalled(100); };
    const Step reload = [](HubEventLines& hub) { hub.NewAttempt(); };
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* outcome;
        int kills;
        long long money;
    } cases[] = {
        {"nothing yet", {}, "running", 0, 0},
        {"a part is no end", {part, kill}, "running", 1, 5},
        {"complete first", {kill, complete, fail}, "complete", 1, 5},
        {"failed first", {fail, complete}, "failed", 0, 0},
        {"the boss pays more", {kill, kill, boss, complete}, "complete", 3, 110},
        {"next level, still playing", {kill, complete, reload, kill}, "running", 2, 10},
        {"retry, then complete", {kill, fail, reload, kill, complete}, "complete", 2, 10},
        {"a load before any end", {kill, reload, fail}, "failed", 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HubEventLines hub(lines);
        for (Step step : c.steps) step(hub);
        EXPECT_EQ(hub.Outcome(), c.outcome);
        EXPECT_EQ(hub.Kills(), c.kills);
        EXPECT_EQ(hub.Money(), c.money);
        const std::string expected = std::string(R"({"frame":0,"real":0,"game":0,"kind":"result","outcome":")") +
                                     c.outcome + R"(","level":3,"kills":)" + std::to_string(c.kills) +
                                     ",\"money\":" + std::to_string(c.money) + "}";
        EXPECT_EQ(hub.ResultLine(3).Text(), expected);
    }
}

}  // namespace
