/*
 * Requests pulses through RequestHaptic and checks the three places where one shows up: the
 * record, the listener and the plugged-in device. The fixture's listener turns each impact into
 * its name and appends it to heard_, so a test can compare order as well as count. Record,
 * listener and device live outside the test objects, so whatever a test sets there has to be
 * undone before the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/haptics.h"
#include "platform/services/haptics_device.h"

namespace sb {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearHapticRecord();
        SetHapticListener(
            [this](const HapticRequest& request) { heard_.emplace_back(HapticImpactName(request.impact)); });
    }
    void TearDown() override {
        // The listener captured this, and googletest destroys the fixture object after each test,
        // so a listener left in place would write to a dead heard_.
        SetHapticListener({});
        ClearHapticRecord();
    }
    std::vector<std::string> heard_;
};

TEST_F(HapticsTest, EveryRequestIsRecordedAndHeardInOrder) {
    RequestHaptic(HapticImpact::Light);
    RequestHaptic(HapticImpact::Heavy);
    RequestHaptic(HapticImpact::Medium);
    RequestHaptic(HapticImpact::Medium);
    EXPECT_EQ(heard_, (std::vector<std::string>{"light", "heavy", "medium", "medium"}));
    ASSERT_EQ(HapticRecord().size(), 4u);
    EXPECT_EQ(HapticRecord()[1].impact, HapticImpact::Heavy);

    ClearHapticRecord();
    EXPECT_TRUE(HapticRecord().empty());
}

TEST_F(HapticsTest, SettingsDefaultToNoFallbackAndEveryControllerAndAreKept) {
    RequestHaptic(HapticImpact::Light);
    // Copied out, so the checks do not depend on what a later request does to the record.
    const HapticSettings defaults = HapticRecord().back().settings;
    EXPECT_FALSE(defaults.fallBackToVibration);
    EXPECT_TRUE(defaults.rumbleController);
    EXPECT_EQ(defaults.controllerId, -1);

    RequestHaptic(HapticImpact::Heavy, {.fallBackToVibration = true, .rumbleController = false, .controllerId = 2});
    const HapticSettings given = HapticRecord().back().settings;
    EXPECT_TRUE(given.fallBackToVibration);
    EXPECT_FALSE(given.rumbleController);
    EXPECT_EQ(given.controllerId, 2);
}

TEST_F(HapticsTest, TheRecordKeepsTheLatestRequests) {
    // Fills the record to its limit, so the Heavy request that follows is one too many. The size
    // is checked as an upper bound, which leaves open how many old entries are dropped at once.
    for (size_t i = 0; i < kHapticRecordLimit; ++i) RequestHaptic(HapticImpact::Light);
    RequestHaptic(HapticImpact::Heavy);
    ASSERT_LE(HapticRecord().size(), kHapticRecordLimit);
    EXPECT_EQ(HapticRecord().back().impact, HapticImpact::Heavy);
    EXPECT_EQ(heard_.size(), kHapticRecordLimit + 1);
}

// A function-local static lets the device lambda below reach the list without capturing anything.
// It outlives the test, which is why the test clears it first.
std::vector<HapticImpact>& Played() {
    static std::vector<HapticImpact> played;
    return played;
}

TEST_F(HapticsTest, ARequestPlaysOnThePluggedInDeviceUntilItIsUnplugged) {
    Played().clear();
    SetHapticDevice([](const HapticRequest& request) { Played().push_back(request.impact); });
    RequestHaptic(HapticImpact::Medium);
    SetHapticDevice(nullptr);
    RequestHaptic(HapticImpact::Heavy);
    EXPECT_EQ(Played(), std::vector<HapticImpact>{HapticImpact::Medium});
    EXPECT_EQ(heard_.size(), 2u);  // recorded and heard either way
}

TEST(HapticVibration, HeavierPulsesVibrateLonger) {
    const int light = HapticVibrationMilliseconds(HapticImpact::Light);
    const int medium = HapticVibrationMilliseconds(HapticImpact::Medium);
    const int heavy = HapticVibrationMilliseconds(HapticImpact::Heavy);
    EXPECT_GT(light, 0);
    EXPECT_LT(light, medium);
    EXPECT_LT(medium, heavy);
    EXPECT_LE(heavy, 100);  // a pulse, not a buzz
}

}  // namespace
}  // namespace sb
