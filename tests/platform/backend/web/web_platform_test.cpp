/*
 * Starts and stops the web platform under Node, with a fake page in place of a browser, and checks
 * canvas size, vibration, refusal and frame calls. The fake goes in before StartPlatform, which
 * looks the canvas up through it. Screen size and the haptic record are process-wide, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <emscripten.h>

#include "platform/backend/platform.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/services/haptics.h"

namespace sb {
namespace {

// Node has no page: the tests put in one with a canvas drawing 1170 x 2532 pixels, and a navigator
// that notes each vibration.
EM_JS(void, sb_test_fake_phone, (), {
    function target() {
        // The box is a third of the canvas's drawing size (1170 / 390 = 3, 2532 / 844 = 3), so a
        // start that took CSS pixels would fail the size checks.
        return {
            addEventListener : function() {},
            removeEventListener : function() {},
            getBoundingClientRect : function() { return {left : 0, top : 0, width : 390, height : 844}; }
        };
    }
    var canvas = target();
    canvas.width = 1170;
    canvas.height = 2532;
    var win = target();
    globalThis.__sbVibrations = [];
    globalThis.window = win;
    globalThis.document = Object.assign(target(), {
        querySelector : function(s) { return s === "#canvas" ? canvas : (s === 2 ? win : null); }
    });
    Object.defineProperty(globalThis, "navigator", {
        configurable : true,
        writable : true,
        value : {vibrate : function(ms) { globalThis.__sbVibrations.push(ms); return true; }}
    });
});

EM_JS(void, sb_test_remove_phone, (), {
    delete globalThis.window;
    delete globalThis.document;
    delete globalThis.navigator;
});

EM_JS(int, sb_test_vibrations, (), { return globalThis.__sbVibrations.length; });

class WebPlatformTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so a test that ends early leaves no running platform for the
    // next one.
    void TearDown() override {
        StopPlatform();
        ClearHapticRecord();
        Screen::SetSize(1080, 1920);
    }
};

TEST_F(WebPlatformTest, StartsOnThePagesCanvasAndVibratesItsPhone) {
    sb_test_fake_phone();
    EXPECT_TRUE(StartPlatform());
    EXPECT_EQ(Screen::Width(), 1170);
    EXPECT_EQ(Screen::Height(), 2532);
    RequestHaptic(HapticImpact::Light);
    EXPECT_EQ(sb_test_vibrations(), 1);
    StopPlatform();
    RequestHaptic(HapticImpact::Light);  // stopped: recorded only
    EXPECT_EQ(sb_test_vibrations(), 1);
    EXPECT_FALSE(PlatformDataFolder().has_value());
    sb_test_remove_phone();
}

TEST_F(WebPlatformTest, APageWithoutTheCanvasIsRefusedAndTheStartSizeStays) {
    LogCapture log;
    EXPECT_FALSE(StartPlatform({.surface = {300, 600}, .canvas = "#no-such-canvas"}));
    EXPECT_TRUE(log.Contains("#no-such-canvas"));
    EXPECT_EQ(Screen::Width(), 300);
    EXPECT_EQ(PlatformSurfaceSize().height, 600);
}

TEST_F(WebPlatformTest, APageWhoseCanvasIsNoCanvasElementDrawsNothingAndSaysNothing) {
    sb_test_fake_phone();  // a stand-in with a size, but no WebGL
    LogCapture log;
    ASSERT_TRUE(StartPlatform());
    // The fake canvas has no getContext, so no WebGL context can be made; starting succeeds all
    // the same.
    EXPECT_FALSE(PlatformHasDrawingContext());
    EXPECT_FALSE(BeginPlatformFrame());
    EXPECT_FALSE(PlatformWantsToQuit());
    // The streamed front() is evaluated only when the expectation fails, so an empty list is not
    // read.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
    sb_test_remove_phone();
}

}  // namespace
}  // namespace sb
