/*
 * Feeds touch events through a tracker into a pointer and checks what the pointer reports each
 * frame. FeedTouchEvent takes the canvas surface to scale CSS pixels to canvas pixels, the tracker
 * settles which finger leads, and the pointer shows the result once a frame begins. The remaining
 * tests check the mapping alone: the flip that puts y = 0 at the bottom, and the ratio chosen when
 * the canvas has no layout.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/input/surface_point.h"
#include "platform/input/touch_events.h"
#include "platform/input/touch_tracker.h"
#include "support/case_name.h"

namespace sb {
namespace {

// A pointer that the touches reach through a tracker that starts with no finger down.
class TouchFeedTest : public ::testing::Test {
protected:
    // The flag in a touch marks the fingers this event is about; a finger listed with false is
    // merely still on the screen.
    void Touch(TouchPhase phase, std::vector<TouchPoint> touches, const CanvasSurface& surface) {
        FeedTouchEvent(phase, touches, surface, tracker_, pointer_);
    }

    // Each call returns the same pointer_, so an earlier reference shows the newer frame too.
    // Checks on one frame must come before the next call.
    const Pointer& Frame() {
        pointer_.BeginFrame();
        return pointer_;
    }

    // A phone canvas: 390 x 844 CSS pixels at pixel ratio 3.
    const CanvasSurface phone_ = MeasureCanvasSurface({390, 844}, {1170, 2532}, 3);
    TouchTracker tracker_;
    Pointer pointer_;
};

TEST_F(TouchFeedTest, TheFirstFingerIsThePointerAndOthersNeverTakeOver) {
    Touch(TouchPhase::Start, {{1, {100, 100}, true}}, phone_);
    // Finger 1 is listed as still down, so it goes on leading. At 3 canvas pixels per CSS pixel
    // its x is 100 * 3 = 300; finger 2 would give 900.
    Touch(TouchPhase::Start, {{1, {100, 100}, false}, {2, {300, 800}, true}}, phone_);
    const Pointer& first = Frame();
    EXPECT_TRUE(first.PressedThisFrame());
    EXPECT_FLOAT_EQ(first.Position().x, 300);

    // The list leaves out finger 1, yet a move does not cost it the lead: its own move below takes
    // x to 110 * 3 = 330.
    Touch(TouchPhase::Move, {{2, {10, 10}, true}}, phone_);  // the second finger moves nothing
    EXPECT_FLOAT_EQ(Frame().Position().x, 300);
    Touch(TouchPhase::Move, {{1, {110, 100}, true}}, phone_);
    EXPECT_FLOAT_EQ(Frame().Position().x, 330);

    // The first lifts while the second stays: the pointer is up, and the second does not lead.
    Touch(TouchPhase::End, {{1, {110, 100}, true}, {2, {10, 10}, false}}, phone_);
    const Pointer& lifted = Frame();
    EXPECT_TRUE(lifted.ReleasedThisFrame());
    EXPECT_FALSE(lifted.Held());
    Touch(TouchPhase::Move, {{2, {20, 20}, true}}, phone_);
    Touch(TouchPhase::End, {{2, {20, 20}, true}}, phone_);
    const Pointer& ignored = Frame();
    EXPECT_FALSE(ignored.Held());
    EXPECT_FALSE(ignored.ReleasedThisFrame());
    EXPECT_FLOAT_EQ(ignored.Position().x, 330);

    // A new finger leads again.
    Touch(TouchPhase::Start, {{3, {0, 844}, true}}, phone_);
    const Pointer& again = Frame();
    EXPECT_TRUE(again.PressedThisFrame());
    EXPECT_EQ(tracker_.Primary(), 3);
}

TEST_F(TouchFeedTest, ACancelReleasesWhereTheFingerWas) {
    Touch(TouchPhase::Start, {{7, {100, 200}, true}}, phone_);
    Touch(TouchPhase::Move, {{7, {120, 200}, true}}, phone_);
    Frame();
    // The cancel's own coordinates are not used: {0, 0} would give x = 0, but the last move
    // stands, 120 * 3 = 360.
    Touch(TouchPhase::Cancel, {{7, {0, 0}, true}}, phone_);
    const Pointer& cancelled = Frame();
    EXPECT_TRUE(cancelled.ReleasedThisFrame());
    EXPECT_FLOAT_EQ(cancelled.Position().x, 360);
    EXPECT_FALSE(tracker_.Primary().has_value());
}

// The touch list makes the difference here: the Start for finger 5 does not mention finger 1,
// while in the first test finger 1 is listed with false and keeps the lead.
TEST_F(TouchFeedTest, APrimaryWhoseEndWasLostGivesWayToTheNextTouch) {
    Touch(TouchPhase::Start, {{1, {100, 100}, true}}, phone_);
    Frame();
    // Finger 1 is no longer on the screen, though its end never came.
    Touch(TouchPhase::Start, {{5, {200, 100}, true}}, phone_);
    const Pointer& next = Frame();
    EXPECT_TRUE(next.PressedThisFrame());
    EXPECT_TRUE(next.Held());
    EXPECT_FLOAT_EQ(next.Position().x, 600);
    EXPECT_EQ(tracker_.Primary(), 5);
}

TEST_F(TouchFeedTest, AFingerThatLandsWhileTheMouseIsHeldIsIgnored) {
    // The browser's mouse is a finger of the same tracker.
    tracker_.Down(TouchTracker::kMouseFinger, {30, 1890}, pointer_);
    Frame();
    // This list does not name the mouse finger, and that absence must not count as a lost end the
    // way finger 1's does in the test above.
    Touch(TouchPhase::Start, {{1, {100, 100}, true}}, phone_);
    const Pointer& held = Frame();
    EXPECT_FALSE(held.ReleasedThisFrame());
    EXPECT_FALSE(held.PressedThisFrame());
    EXPECT_TRUE(held.Held());
    // Goes straight to the tracker in canvas pixels, so no surface scaling applies.
    tracker_.Up(TouchTracker::kMouseFinger, {30, 1890}, pointer_);
    EXPECT_TRUE(Frame().ReleasedThisFrame());
}

TEST_F(TouchFeedTest, ATapInsideOneFrameStillReadsAsATap) {
    Touch(TouchPhase::Start, {{1, {195, 422}, true}}, phone_);
    Touch(TouchPhase::End, {{1, {195, 422}, true}}, phone_);
    const Pointer& tap = Frame();
    EXPECT_TRUE(tap.PressedThisFrame());
    EXPECT_TRUE(tap.ReleasedThisFrame());
    EXPECT_FALSE(tap.Held());
    EXPECT_FLOAT_EQ(tap.Position().x, 585);
    // y counts from the bottom: 2532 - 422 * 3 = 1266.
    EXPECT_FLOAT_EQ(tap.Position().y, 1266);
}

struct CornerCase {
    const char* name;
    Vec2 css;
    Vec2 pixels;
    // GoogleTest finds PrintTo by argument-dependent lookup and prints the case name in failures
    // instead of raw bytes.
    friend void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasCornerTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CanvasCornerTest, MapsToBottomLeftPixels) {
    const Vec2 at = WindowToPointerPixels(GetParam().css, 3.0f, 2532);
    EXPECT_FLOAT_EQ(at.x, GetParam().pixels.x);
    EXPECT_FLOAT_EQ(at.y, GetParam().pixels.y);
}

INSTANTIATE_TEST_SUITE_P(Phone390x844AtRatio3, CanvasCornerTest,
                         ::testing::Values(CornerCase{"TopLeft", {0, 0}, {0, 2532}},
                                           CornerCase{"TopRight", {390, 0}, {1170, 2532}},
                                           CornerCase{"BottomLeft", {0, 844}, {0, 0}},
                                           CornerCase{"BottomRight", {390, 844}, {1170, 0}},
                                           CornerCase{"Centre", {195, 422}, {585, 1266}}),
                         CaseName());

TEST(CanvasSurface, UsesTheCanvasOwnRatioAndTheDeviceRatioOnlyWithoutALayout) {
    // A canvas not yet resized to its CSS size draws 300 x 150 pixels over 390 x 844.
    const CanvasSurface stale = MeasureCanvasSurface({390, 844}, {300, 150}, 3);
    // The ratio is taken per axis, 300 / 390 across and 150 / 844 down, so the right edge maps to
    // 300 whatever the device ratio of 3 says.
    EXPECT_FLOAT_EQ(WindowToPointerPixels({390, 0}, stale.pixelsPerUnit, stale.heightPixels).x, 300);
    EXPECT_FLOAT_EQ(WindowToPointerPixels({390, 0}, stale.pixelsPerUnit, stale.heightPixels).y, 150);

    // A layout of 0 x 0 gives nothing to divide by, so the device ratio serves for both axes.
    const CanvasSurface hidden = MeasureCanvasSurface({0, 0}, {1170, 2532}, 3);
    EXPECT_FLOAT_EQ(hidden.pixelsPerUnit.x, 3);
    EXPECT_FLOAT_EQ(hidden.pixelsPerUnit.y, 3);
    // With no layout and a device ratio of 0, the scale falls back to 1.
    EXPECT_FLOAT_EQ(MeasureCanvasSurface({0, 0}, {10, 10}, 0).pixelsPerUnit.x, 1);
}

}  // namespace
}  // namespace sb
