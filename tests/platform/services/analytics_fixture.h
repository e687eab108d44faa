/*
 * Gives analytics tests a clean start and end around state that outlives a single test, and
 * collects what is written as JSON lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/analytics.h"

namespace sb::test {

/// Fresh SDKs, memory only, and every written event's JSON line as the listener heard it.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAnalytics();
        UseAnalyticsSink(nullptr);
        SetAnalyticsListener([this](const AnalyticsEvent& event) { heard_.push_back(AnalyticsEventJson(event)); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        SetAnalyticsListener({});
        UseAnalyticsSink(nullptr);
        ResetAnalytics();
    }

    // In the same form as heard_, so the stored record can be compared with what the listener was
    // told.
    std::vector<std::string> RecordedLines() const {
        std::vector<std::string> lines;
        for (const auto& event : RecordedAnalytics()) lines.push_back(AnalyticsEventJson(event));
        return lines;
    }

    LogCapture log_;
    std::vector<std::string> heard_;
};

}  // namespace sb::test
