// The analytics reports: the social SDK's start and game start once per run, level start and
// finish through the mobile SDK with their log lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/analytics.h"
#include "platform/services/mobile_analytics.h"
#include "platform/services/social_app_events.h"
#include "services/analytics_service.h"
#include "support/fresh_game_run.h"

namespace {

using Names = std::vector<std::string>;

// Every event sent, as "sdk name".
Names Sent() {
    Names sent;
    for (const sb::AnalyticsEvent& event : sb::RecordedAnalytics())
        sent.push_back(std::string(sb::AnalyticsSdkName(event.sdk)) + " " + event.name);
    return sent;
}

struct AnalyticsScene {
    FreshGameRun fresh;
    sb::LogCapture log;
    sb::World world;

    AnalyticsScene() {
        world.SetBuildList(
            {{"game", [](sb::Scene& scene) { scene.CreateObject("Analytics").AddComponent<AnalyticsService>(); }}});
    }
};

// The scene is loaded again for every attempt; the game start goes out once, when the SDK first
// comes up, and each load records an app launch.
TEST(AnalyticsService, GameStartGoesOutOncePerRunWhenTheSocialSdkStarts) {
    AnalyticsScene scene;
    scene.world.LoadScene(0);
    scene.world.LoadScene(0);
    EXPECT_EQ(Sent(), (Names{"social activate_app", "social game_start", "social activate_app"}));
    EXPECT_TRUE(scene.log.Lines().empty());
}

TEST(AnalyticsService, AFailedSocialStartIsLoggedAndSendsNothing) {
    AnalyticsScene scene;
    sb::SocialAppEvents::Get().SetInitFails(true);
    scene.world.LoadScene(0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(scene.log.Contains("social SDK failed to initialise"));
}

TEST(AnalyticsService, LevelReportsSendTheLevelAtOnceAndLogIt) {
    const struct {
        void (*report)(int);
        const char* name;
    } cases[] = {{AnalyticsService::LevelStart, "level_start"}, {AnalyticsService::LevelFinish, "level_finish"}};
    for (const auto& c : cases) {
        FreshGameRun fresh;
        sb::LogCapture log;
        c.report(7);
        ASSERT_EQ(sb::RecordedAnalytics().size(), 1u) << c.name;
        const sb::AnalyticsEvent& event = sb::RecordedAnalytics()[0];
        EXPECT_EQ(event.sdk, sb::AnalyticsSdk::Mobile);
        EXPECT_EQ(event.name, c.name);
        EXPECT_EQ(event.params, (sb::AnalyticsParams{{"level", 7}}));
        EXPECT_EQ(sb::MobileAnalytics::SharedClient().BufferedCount(), 0u) << "sent at once";
        EXPECT_EQ(log.Lines(), Names{std::string(c.name) + " 7"});
    }
}

}  // namespace
