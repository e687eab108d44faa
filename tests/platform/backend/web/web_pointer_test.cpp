#include <gtest/gtest.h>

#include <emscripten.h>

#include "platform/backend/shared/pointer_feed.h"
#include "platform/backend/web/web_pointer.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace sb {
namespace {

// Node has no page: the tests put in one with a 390 x 844 canvas at (10, 20) drawing 1170 x 2532
// pixels, and send it the events a phone's browser would.
EM_JS(void, sb_test_fake_page, (), {
    function target() {
        var listeners = {};
        return {
            listeners : listeners,
            addEventListener : function(type, fn) { (listeners[type] = listeners[type] || []).push(fn); },
            removeEventListener : function() {},
            getBoundingClientRect : function() { return {left : 0, top : 0, width : 0, height : 0}; }
        };
    }
    var canvas = target();
    canvas.width = 1170;
    canvas.height = 2532;
    canvas.getBoundingClientRect = function() { return {left : 10, top : 20, width : 390, height : 844}; };
    var win = target();
    globalThis.__sbPage = {canvas : canvas, win : win, prevented : 0};
    globalThis.window = win;
    globalThis.devicePixelRatio = 3;
    globalThis.document = {
        // The html5 library looked the window up before the page existed, so it asks for it as 2.
        querySelector : function(s) { return s === "#canvas" ? canvas : (s === 2 ? win : null); }
    };
});

EM_JS(void, sb_test_remove_page, (), {
    delete globalThis.window;
    delete globalThis.document;
    delete globalThis.devicePixelRatio;
});

// `others`: the fingers that stay on the screen through the event, comma-separated.
EM_JS(void, sb_test_send, (int toWindow, const char* type, int finger, double cssX, double cssY, const char* others), {
    var page = globalThis.__sbPage;
    var kind = UTF8ToString(type);
    var point = {identifier : finger, clientX : 10 + cssX, clientY : 20 + cssY, screenX : 0, screenY : 0, pageX : 0, pageY : 0};
    var still = UTF8ToString(others).split(",").filter(function(id) { return id !== ""; }).map(function(id) {
        return {identifier : Number(id), clientX : 10, clientY : 20, screenX : 0, screenY : 0, pageX : 0, pageY : 0};
    });
    var lifted = kind === "touchend" || kind === "touchcancel";
    var event = {
        type : kind, target : toWindow ? page.win : page.canvas, timeStamp : 0, button : 0, buttons : 1, clientX : point.clientX, clientY : point.clientY,
        screenX : 0, screenY : 0, movementX : 0, movementY : 0,
        touches : lifted ? still : still.concat([point]), changedTouches : [point],
        targetTouches : lifted ? still : still.concat([point]),
        preventDefault : function() { ++page.prevented; }
    };
    var listeners = (toWindow ? page.win : page.canvas).listeners[kind] || [];
    for (var j = 0; j < listeners.length; ++j) listeners[j](event);
});

EM_JS(int, sb_test_prevented, (), { return globalThis.__sbPage.prevented; });

class WebPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PointerTouches() = TouchTracker{};
        sb_test_fake_page();
    }
    void TearDown() override {
        sb_test_remove_page();
        PointerTouches() = TouchTracker{};
    }
    const Pointer& Frame() {
        world_.Tick(1.0f / 60);
        return world_.Input();
    }
    World world_;
};

// Handlers stay on the fake page's objects once installed, so one test drives all of it.
TEST_F(WebPointerTest, TouchesAndTheMouseOnTheCanvasFeedThePointer) {
    ASSERT_TRUE(InstallWebPointer("#canvas"));

    sb_test_send(0, "touchstart", 4, 195, 422, "");
    sb_test_send(0, "touchstart", 9, 300, 800, "4");  // a second finger, ignored
    const Pointer& down = Frame();
    EXPECT_TRUE(down.PressedThisFrame());
    EXPECT_FLOAT_EQ(down.Position().x, 585);
    EXPECT_FLOAT_EQ(down.Position().y, 1266);
    EXPECT_EQ(sb_test_prevented(), 2);  // the page neither scrolls nor zooms

    sb_test_send(0, "touchmove", 4, 0, 0, "9");
    EXPECT_FLOAT_EQ(Frame().Position().y, 2532);
    sb_test_send(0, "touchend", 4, 0, 0, "9");
    EXPECT_TRUE(Frame().ReleasedThisFrame());

    // The mouse: pressed on the canvas, dragged and let go outside it, heard on the window.
    sb_test_send(0, "touchend", 9, 0, 0, "");
    sb_test_send(0, "mousedown", 0, 390, 844, "");
    const Pointer& pressed = Frame();
    EXPECT_TRUE(pressed.PressedThisFrame());
    EXPECT_FLOAT_EQ(pressed.Position().x, 1170);
    EXPECT_FLOAT_EQ(pressed.Position().y, 0);
    sb_test_send(1, "mousemove", 0, 400, 10, "");
    sb_test_send(1, "mouseup", 0, 400, 10, "");
    const Pointer& up = Frame();
    EXPECT_TRUE(up.ReleasedThisFrame());
    EXPECT_FLOAT_EQ(up.Position().x, 1200);
    EXPECT_FLOAT_EQ(up.Position().y, 2502);

    // Losing focus lets a held press go.
    sb_test_send(0, "touchstart", 5, 1, 1, "");
    Frame();
    sb_test_send(1, "blur", 0, 0, 0, "");
    EXPECT_TRUE(Frame().ReleasedThisFrame());
}

TEST(WebPointer, APageWithoutTheCanvasIsRefusedWithALogLine) {
    LogCapture log;
    EXPECT_FALSE(InstallWebPointer("#no-such-canvas"));
    EXPECT_TRUE(log.Contains("#no-such-canvas"));
}

}  // namespace
}  // namespace sb
