/*
 * Checks the analytics sink that writes events to a file, one JSON object per line. Tests point
 * the sink at a path in a folder of their own, report events through the two SDK classes and
 * compare the whole file byte for byte. The base fixture supplies the captured log and the events
 * the listener heard, which show that events are still kept when the file cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "analytics_fixture.h"
#include "platform/services/mobile_analytics.h"
#include "platform/services/social_app_events.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AnalyticsFileTest : public test::AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so tests do not share files. What an earlier run left is
        // removed, and the folder is not made again here.
        folder_ = fs::path(::testing::TempDir()) / "stillblade-analytics-tests" / info->name();
        fs::remove_all(folder_);
    }
    void TearDown() override {
        // Takes the file sink out of use before its folder is deleted.
        AnalyticsTest::TearDown();
        std::error_code ec;
        // With an error code a failed removal does not throw out of the teardown.
        fs::remove_all(folder_, ec);
    }

    void ReportTwoLevels() {
        MobileAnalytics& mobile = MobileAnalytics::SharedClient();
        mobile.ReportEvent("level_start", {{"level", 3}});
        // Mobile events stay in a buffer until sent; two sends make the sink write twice.
        mobile.SendBufferedEvents();
        mobile.ReportEvent("level_finish", {{"level", 3}});
        mobile.SendBufferedEvents();
    }

    fs::path folder_;
};

TEST_F(AnalyticsFileTest, AppendsOneLinePerEventAndMakesTheFolder) {
    // Neither folder exists yet, so the sink has to make both levels.
    const fs::path path = folder_ / "nested" / "analytics.jsonl";
    UseAnalyticsSink(MakeFileAnalyticsSink(path));
    ReportTwoLevels();
    // A later run appends to what is there.
    UseAnalyticsSink(MakeFileAnalyticsSink(path));
    SocialAppEvents::Get().Init();
    SocialAppEvents::Get().LogPurchase(2.5f, "EUR", {{"fb_num_items", 1}});
    EXPECT_EQ(ReadAll(path),
              "{\"sdk\":\"mobile\",\"name\":\"level_start\",\"params\":{\"level\":3}}\n"
              "{\"sdk\":\"mobile\",\"name\":\"level_finish\",\"params\":{\"level\":3}}\n"
              "{\"sdk\":\"social\",\"name\":\"purchase\",\"value\":2.5,\"currency\":\"EUR\","
              "\"params\":{\"fb_num_items\":1}}\n");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(AnalyticsFileTest, ALineCutShortByAnEarlierRunStaysOnItsOwnLine) {
    const fs::path path = folder_ / "analytics.jsonl";
    fs::create_directories(folder_);
    // The temporary stream closes at the end of this statement, so the half line is on disk,
    // without a line end, before the sink is made.
    std::ofstream(path, std::ios::binary) << "{\"sdk\":\"mobile\",\"na";
    UseAnalyticsSink(MakeFileAnalyticsSink(path));
    MobileAnalytics::SharedClient().ReportEvent("level_start", {{"level", 1}});
    MobileAnalytics::SharedClient().SendBufferedEvents();
    // The sink ends the broken line first, so just that line is unreadable and the new event stays
    // whole.
    EXPECT_EQ(ReadAll(path),
              "{\"sdk\":\"mobile\",\"na\n"
              "{\"sdk\":\"mobile\",\"name\":\"level_start\",\"params\":{\"level\":1}}\n");
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsLoggedOnceAndEventsStayInMemory) {
    // A plain file where the folder should be.
    fs::create_directories(folder_);
    std::ofstream(folder_ / "blocked") << "x";
    // "blocked" is a file, so no folder can be made there and the path cannot be opened.
    UseAnalyticsSink(MakeFileAnalyticsSink(folder_ / "blocked" / "analytics.jsonl"));
    ReportTwoLevels();
    // Two events were sent, but the failure is reported once.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("blocked"), std::string::npos) << log_.Lines()[0];
    EXPECT_NE(log_.Lines()[0].find("memory"), std::string::npos) << log_.Lines()[0];
    EXPECT_EQ(RecordedAnalytics().size(), 2u);
    EXPECT_EQ(heard_.size(), 2u);
}

}  // namespace
}  // namespace sb
