/*
 * Checks how events travel from the two SDK classes to the record and the listener, and how they
 * are written as JSON. The social SDK needs a successful Init and then writes at once; the mobile
 * one collects events until they are sent or its buffer is full. Both end in one shared record of
 * limited length, which the fixture resets around the tests that use it. The rest checks the JSON
 * text itself, case by case, down to numbers that have no JSON form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analytics_fixture.h"
#include "platform/services/mobile_analytics.h"
#include "platform/services/social_app_events.h"
#include "support/case_name.h"

namespace sb {
namespace {

using test::AnalyticsTest;
using ::testing::ElementsAre;

TEST_F(AnalyticsTest, SocialInitFinishesInsideTheCallAndEventsAreWrittenAtOnce) {
    SocialAppEvents& social = SocialAppEvents::Get();
    ASSERT_FALSE(social.IsInitialized());
    bool initializedInCallback = false;
    // The callback runs before Init returns, with the SDK already up, so events may be logged from
    // inside it.
    social.Init([&] {
        initializedInCallback = social.IsInitialized();
        social.ActivateApp();
        social.LogAppEvent("game_start");
    });
    EXPECT_TRUE(initializedInCallback);
    EXPECT_THAT(heard_, ElementsAre(R"({"sdk":"social","name":"activate_app","params":{}})",
                                    R"({"sdk":"social","name":"game_start","params":{}})"));
    EXPECT_EQ(RecordedLines(), heard_);

    // A second Init (the next scene load) leaves the SDK up and only runs the new callback.
    int calls = 0;
    social.Init([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(social.IsInitialized());
    // Still the two events from before: a repeated Init writes nothing of its own.
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(AnalyticsTest, AFailedInitLeavesTheSdkDownAndRefusesItsEvents) {
    SocialAppEvents& social = SocialAppEvents::Get();
    social.SetInitFails(true);
    bool called = false;
    // The callback runs after a failure too, so a caller has to ask IsInitialized rather than take
    // the call as success.
    social.Init([&] {
        called = true;
        EXPECT_FALSE(social.IsInitialized());
    });
    EXPECT_TRUE(called);

    social.ActivateApp();
    social.LogAppEvent("game_start");
    social.LogPurchase(1.0f, "EUR");
    // Refused events are dropped, not held back until a later Init.
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(RecordedAnalytics().empty());
    EXPECT_TRUE(log_.Contains("\"game_start\" before the SDK was initialised"));

    // Once the cause is gone a later Init brings it up.
    social.SetInitFails(false);
    social.Init();
    EXPECT_TRUE(social.IsInitialized());
}

TEST_F(AnalyticsTest, MobileEventsWaitForTheSendAndGoOutInOrder) {
    MobileAnalytics& mobile = MobileAnalytics::SharedClient();
    mobile.ReportEvent("level_start", {{"level", 7}});
    mobile.ReportEvent("level_finish", {{"level", 7}});
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(mobile.BufferedCount(), 2u);

    mobile.SendBufferedEvents();
    EXPECT_THAT(heard_, ElementsAre(R"({"sdk":"mobile","name":"level_start","params":{"level":7}})",
                                    R"({"sdk":"mobile","name":"level_finish","params":{"level":7}})"));
    EXPECT_EQ(mobile.BufferedCount(), 0u);
    mobile.SendBufferedEvents();  // nothing buffered, nothing written
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(AnalyticsTest, AFullMobileBufferIsSentWithoutBeingAsked) {
    MobileAnalytics& mobile = MobileAnalytics::SharedClient();
    // Stops one short of the limit, so the next event is the one that fills the buffer.
    for (size_t i = 0; i + 1 < MobileAnalytics::kBufferLimit; ++i) mobile.ReportEvent("tick");
    EXPECT_TRUE(heard_.empty());
    mobile.ReportEvent("tick");
    // The event that fills the buffer goes out with the others, and the buffer is left empty.
    EXPECT_EQ(heard_.size(), MobileAnalytics::kBufferLimit);
    EXPECT_EQ(mobile.BufferedCount(), 0u);
}

TEST_F(AnalyticsTest, ResetDropsUnsentEventsAndTheInitialisation) {
    SocialAppEvents::Get().Init();
    SocialAppEvents::Get().ActivateApp();
    MobileAnalytics::SharedClient().ReportEvent("level_start", {{"level", 1}});
    ResetAnalytics();
    EXPECT_FALSE(SocialAppEvents::Get().IsInitialized());
    EXPECT_TRUE(RecordedAnalytics().empty());
    // Shows that the reset emptied the mobile buffer as well as the record: an event left in it
    // would be written now.
    MobileAnalytics::SharedClient().SendBufferedEvents();
    EXPECT_TRUE(RecordedAnalytics().empty());
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsRefusedAndSaysSo) {
    MobileAnalytics::SharedClient().ReportEvent("");
    // Mobile events are written on sending, so without this an empty result would prove nothing.
    MobileAnalytics::SharedClient().SendBufferedEvents();
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(log_.Contains("without a name"));
}

TEST_F(AnalyticsTest, TheRecordKeepsTheLatestEvents) {
    SocialAppEvents::Get().Init();
    // Ten more than the record holds, so the oldest have to be dropped.
    for (size_t i = 0; i < kAnalyticsRecordLimit + 10; ++i)
        SocialAppEvents::Get().LogAppEvent("n", std::nullopt, {{"i", static_cast<int>(i)}});
    const auto& record = RecordedAnalytics();
    ASSERT_LE(record.size(), kAnalyticsRecordLimit);
    // The exact length is left open: the record may drop several old events at a time, down to
    // half the limit.
    ASSERT_GE(record.size(), kAnalyticsRecordLimit / 2);
    // The last index is the limit + 10 - 1, so the newest event is still there.
    EXPECT_EQ(std::get<int>(record.back().params.at("i")), static_cast<int>(kAnalyticsRecordLimit + 9));
    EXPECT_EQ(heard_.size(), kAnalyticsRecordLimit + 10);  // the listener heard them all
}

TEST_F(AnalyticsTest, AListenerMayWriteEventsItself) {
    SocialAppEvents::Get().Init();
    std::vector<std::string> names;
    // Writing from inside the listener calls it again. The outer event has to stay valid while a
    // hundred more are added to the record.
    SetAnalyticsListener([&](const AnalyticsEvent& event) {
        if (event.name == "outer")
            for (int i = 0; i < 100; ++i) SocialAppEvents::Get().LogAppEvent("inner");
        names.push_back(event.name);  // read after the nested writes
    });
    SocialAppEvents::Get().LogAppEvent("outer");
    ASSERT_EQ(names.size(), 101u);
    // The outer call adds its name after its nested writes, so "outer" comes last although it was
    // written first.
    EXPECT_EQ(names.back(), "outer");
    EXPECT_EQ(RecordedAnalytics().size(), 101u);
}

struct LineCase {
    const char* name;
    AnalyticsEvent event;
    const char* json;
    // GoogleTest prints a failing parameter through this; the name is easier to read than a dump
    // of the event.
    friend void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }
};

class AnalyticsLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(AnalyticsLineTest, WritesOneJsonObject) { EXPECT_EQ(AnalyticsEventJson(GetParam().event), GetParam().json); }

const float kNan = std::numeric_limits<float>::quiet_NaN();

// Parameters come out in key order, whatever order they are listed in, and an absent value or
// currency is left out. Bytes that are not UTF-8 become U+FFFD, and a sequence cut short, such as
// E2 82, gives one such character, not two.
INSTANTIATE_TEST_SUITE_P(
    Events, AnalyticsLineTest,
    ::testing::Values(
        LineCase{"ValueWithFewestDigits",
                 {AnalyticsSdk::Social,
                  "fb_mobile_initiated_checkout",
                  4.99f,
                  std::nullopt,
                  {{"fb_num_items", 2}, {"fb_currency", std::string("USD")}, {"fb_payment_info_available", 1}}},
                 R"({"sdk":"social","name":"fb_mobile_initiated_checkout","value":4.99,)"
                 R"("params":{"fb_currency":"USD","fb_num_items":2,"fb_payment_info_available":1}})"},
        LineCase{"Purchase",
                 {AnalyticsSdk::Social, "purchase", 0.1f, std::string("EUR"), {{"ratio", 0.25f}}},
                 R"({"sdk":"social","name":"purchase","value":0.1,"currency":"EUR","params":{"ratio":0.25}})"},
        LineCase{"InvalidUtf8IsReplaced",
                 {AnalyticsSdk::Mobile, "bad\xff", std::nullopt, std::nullopt, {{"k\xc3", std::string("\xe2\x82")}}},
                 "{\"sdk\":\"mobile\",\"name\":\"bad\xef\xbf\xbd\",\"params\":{\"k\xef\xbf\xbd\":\"\xef\xbf\xbd\"}}"},
        LineCase{"NotFiniteIsNull",
                 {AnalyticsSdk::Mobile, "n", kNan, std::nullopt, {{"x", -std::numeric_limits<float>::infinity()}}},
                 R"({"sdk":"mobile","name":"n","value":null,"params":{"x":null}})"},
        LineCase{"TextIsEscaped",
                 {AnalyticsSdk::Mobile, "a\"b", std::nullopt, std::nullopt, {{"t", std::string("line\nbreak")}}},
                 R"({"sdk":"mobile","name":"a\"b","params":{"t":"line\nbreak"}})"}),
    CaseName());

TEST(AnalyticsNumbers, ReadBackAsTheSameFloat) {
    // Covers the edges of float: the largest finite value, a very small one, a repeating fraction,
    // and 16777217, which a float cannot hold and which is already rounded to 16777216 here.
    for (float number : {0.1f, 4.99f, 1e-7f, 3.4028235e38f, 16777217.0f, -2.5f, 1.0f / 3.0f}) {
        const std::string text = AnalyticsNumberJson(number);
        // Exact equality is meant: the text must carry enough digits to give back the same float.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), number) << text;
        // Bounds the other side, so that 0.1f does not come out with the long tail of its value as
        // a double.
        EXPECT_LE(text.size(), 15u) << text;
    }
}

TEST_F(AnalyticsTest, ANumberThatIsNotFiniteIsLogged) {
    SocialAppEvents::Get().Init();
    SocialAppEvents::Get().LogAppEvent("odd", kNan);
    // The event is still written, with null in place of the number, since JSON has no form for
    // NaN.
    EXPECT_TRUE(log_.Contains("odd carries a number that is not finite"));
    EXPECT_THAT(heard_, ElementsAre(R"({"sdk":"social","name":"odd","value":null,"params":{}})"));
}

}  // namespace
}  // namespace sb
