/*
 * Checks that haptic requests and analytics events reach the browser's own interfaces, with
 * recorders on globalThis in place of navigator and console.log. RequestHaptic goes through
 * PlatformVibrate to the fake, which notes what was played; Played() then brings the notes back to
 * C++ as one string. Install a fake before making requests: installing also empties the notes.
 */
#include <gtest/gtest.h>

#include <string>

#include <emscripten.h>

#include "platform/backend/platform.h"
#include "platform/services/analytics_fixture.h"
#include "platform/services/haptics.h"
#include "platform/services/haptics_device.h"
#include "platform/services/mobile_analytics.h"

namespace sb {
namespace {

// Node has no navigator: the tests put in one that notes what the page would have played.
// mode 0: vibration and one gamepad whose rumble is refused; 1: no vibration at all; 2: vibrate throws.
EM_JS(void, sb_test_fake_navigator, (int mode), {
    globalThis.__sbPlayed = [];
    var pad = {
        index : 0,
        vibrationActuator : {
            playEffect : function(kind, effect) {
                globalThis.__sbPlayed.push(kind + ":" + effect.duration + ":" + effect.strongMagnitude);
                // The effect is noted before the refusal, so a rejected rumble still shows in
                // Played(). The caller has to handle the rejection, since an unhandled one can end
                // the Node process.
                return Promise.reject(new Error("NotAllowedError"));
            }
        }
    };
    var nav = {getGamepads : function() { return [ pad, null ]; }};
    if (mode == 0) nav.vibrate = function(ms) { globalThis.__sbPlayed.push("vibrate:" + ms); return true; };
    if (mode == 2) nav.vibrate = function() { throw new Error("vibration blocked"); };
    Object.defineProperty(globalThis, "navigator", {configurable : true, writable : true, value : nav});
});

EM_JS(void, sb_test_remove_navigator, (), { delete globalThis.navigator; });

EM_JS(void, sb_test_played, (char* out, int size), { stringToUTF8(globalThis.__sbPlayed.join(" "), out, size); });

std::string Played() {
    char out[512] = {};
    sb_test_played(out, sizeof out);
    return out;
}

// Requests played on the page's vibration, as StartPlatform plugs it in.
class WebHaptics : public ::testing::Test {
protected:
    void SetUp() override { SetHapticDevice(&PlatformVibrate); }
    void TearDown() override {
        SetHapticDevice(nullptr);
        ClearHapticRecord();
    }
};

TEST_F(WebHaptics, VibratesAndRumblesEvenWithTheFallbackOff) {
    sb_test_fake_navigator(0);
    RequestHaptic(HapticImpact::Light);
    RequestHaptic(HapticImpact::Heavy, {.rumbleController = false});
    // Light gives 10 ms of vibration and a 10 ms rumble at 0.3; Heavy, with the rumble off, adds
    // just the 40 ms vibration.
    EXPECT_EQ(Played(), "vibrate:10 dual-rumble:10:0.3 vibrate:40");
    sb_test_remove_navigator();
    ClearHapticRecord();
}

TEST_F(WebHaptics, ABrowserWithoutOrRefusingVibrationIsLeftAlone) {
    sb_test_fake_navigator(1);
    // Mode 1 still has a gamepad, so the rumble must be off for nothing to be played.
    RequestHaptic(HapticImpact::Medium, {.rumbleController = false});
    EXPECT_EQ(Played(), "");
    sb_test_fake_navigator(2);
    RequestHaptic(HapticImpact::Medium);  // vibrate throws; the rumble still plays
    EXPECT_EQ(Played(), "dual-rumble:20:0.6");
    sb_test_remove_navigator();
    RequestHaptic(HapticImpact::Heavy);  // no navigator at all
    // Counts the three requests made here, though the first and last played nothing.
    EXPECT_EQ(HapticRecord().size(), 3u);
    ClearHapticRecord();
}

EM_JS(void, sb_test_capture_console, (), {
    globalThis.__sbConsole = [];
    globalThis.__sbConsoleLog = console.log;
    console.log = function(line) { globalThis.__sbConsole.push(line); };
});

// Puts the real console.log back before copying, so reading ends the capture; a new capture is
// needed for later lines.
EM_JS(void, sb_test_console_lines, (char* out, int size), {
    console.log = globalThis.__sbConsoleLog;
    stringToUTF8(globalThis.__sbConsole.join("\n"), out, size);
});

using WebAnalyticsTest = test::AnalyticsTest;

TEST_F(WebAnalyticsTest, ThePlatformSinkWritesEachEventToTheConsole) {
    UseAnalyticsSink(MakePlatformAnalyticsSink());
    EXPECT_EQ(CurrentAnalyticsSink().Where(), "the browser console");
    sb_test_capture_console();
    MobileAnalytics::SharedClient().ReportEvent("level_start", {{"level", 2}, {"name", std::string("D\xc3\xa4")}});
    MobileAnalytics::SharedClient().SendBufferedEvents();
    char out[512] = {};
    sb_test_console_lines(out, sizeof out);
    // Lines are joined with newlines, so a second console line would break this match too.
    EXPECT_STREQ(out, "{\"sdk\":\"mobile\",\"name\":\"level_start\",\"params\":{\"level\":2,\"name\":\"D\xc3\xa4\"}}");
}

}  // namespace
}  // namespace sb
