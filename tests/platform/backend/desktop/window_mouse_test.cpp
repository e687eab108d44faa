#include <gtest/gtest.h>

#include <limits>

#include "platform/backend/desktop/window_mouse.h"
#include "platform/backend/shared/pointer_feed.h"
#include "platform/camera/screen.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace sb {
namespace {

// A world whose pointer the window's mouse reaches, and a tracker with no button down.
class WindowMouseTest : public ::testing::Test {
protected:
    void SetUp() override { PointerTouches() = TouchTracker{}; }
    void TearDown() override {
        PointerTouches() = TouchTracker{};
        WindowMouse::SetFramebufferScale({1, 1});
        Screen::SetSize(1080, 1920);
    }

    const Pointer& Frame() {
        world_.Tick(1.0f / 60);
        return world_.Input();
    }

    World world_;
};

TEST_F(WindowMouseTest, TheWindowMouseIsThePointerAtTheFramebufferScale) {
    Screen::SetSize(1280, 1440);
    WindowMouse::SetFramebufferScale({2, 2});
    WindowMouse::CursorMoved({5, 5});  // hovering moves nothing
    WindowMouse::LeftButton(true, {10, 20});
    const Pointer& down = Frame();
    EXPECT_TRUE(down.PressedThisFrame());
    EXPECT_FLOAT_EQ(down.Position().x, 20);
    EXPECT_FLOAT_EQ(down.Position().y, 1400);
    WindowMouse::CursorMoved({640, 0});
    EXPECT_FLOAT_EQ(Frame().Position().y, 1440);
    WindowMouse::LeftButton(false, {640, 720});
    const Pointer& up = Frame();
    EXPECT_TRUE(up.ReleasedThisFrame());
    EXPECT_FLOAT_EQ(up.Position().y, 0);

    WindowMouse::LeftButton(true, {1, 1});
    Frame();
    WindowMouse::FocusLost();  // the button's release will go to another window
    EXPECT_TRUE(Frame().ReleasedThisFrame());
}

TEST_F(WindowMouseTest, AWindowScaleThatIsNoNumberIsRefused) {
    LogCapture log;
    WindowMouse::SetFramebufferScale({2, 2});
    WindowMouse::SetFramebufferScale({0, 0});  // a minimised window
    WindowMouse::SetFramebufferScale({std::numeric_limits<float>::quiet_NaN(), 1});
    WindowMouse::LeftButton(true, {10, 20});
    const Pointer& down = Frame();
    EXPECT_FLOAT_EQ(down.Position().x, 20);
    EXPECT_FLOAT_EQ(down.Position().y, 1920 - 40);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("framebuffer scale"));
}

// The window losing the focus tells the running components, so that a held press can be let go.
class Pressable : public ComponentOf<Pressable> {
public:
    int focusLost = 0;
    void OnFocusChanged(bool hasFocus) override { focusLost += hasFocus ? 0 : 1; }
};

TEST_F(WindowMouseTest, TheWindowLosingTheFocusReachesTheComponents) {
    Pressable& button = world_.CreateScene("test").CreateObject("button").AddComponent<Pressable>();
    WindowMouse::FocusLost();
    EXPECT_EQ(button.focusLost, 1);
    EXPECT_FALSE(world_.HasFocus());
}

}  // namespace
}  // namespace sb
