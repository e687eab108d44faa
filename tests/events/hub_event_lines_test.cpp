// The headless run's lines of the hub: one per raise, stamped like every other line, with the
// payload as its JSON value and no payload field where the event has none.
#include <sstream>
#include <string>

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

// The run's result says how the level ended: the first end raised, as the result screens show one.
TEST_F(HubEventLinesTest, TheOutcomeIsTheFirstLevelEnd) {
    sb::World world;
    std::ostringstream out;
    sb::EventLines lines(world, out);
    struct Case {
        void (*first)();
        void (*second)();
        const char* outcome;
    };
    const Case cases[] = {
        {[] {}, [] {}, "running"},
        {EventController::OnLevelPartCompleteCalled, [] {}, "running"},
        {EventController::OnLevelCompleteCalled, EventController::OnLevelFailedCalled, "complete"},
        {EventController::OnLevelFailedCalled, EventController::OnLevelCompleteCalled, "failed"},
    };
    for (const Case& c : cases) {
        HubEventLines hub(lines);
        c.first();
        c.second();
        EXPECT_EQ(hub.Outcome(), c.outcome);
    }
}

}  // namespace
