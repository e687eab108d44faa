/*
 * Checks how presses and releases that arrive between frames turn into per-frame flags. The tests
 * feed input first, call BeginFrame and then compare, because an edge shows in the frame after the
 * input and is gone in the one after that.
 */
#include <gtest/gtest.h>

#include "platform/input/pointer.h"

namespace sb {
namespace {

struct Frame {
    bool pressed, held, released;
};

void ExpectFrame(const Pointer& pointer, Frame expected, const char* when) {
    EXPECT_EQ(pointer.PressedThisFrame(), expected.pressed) << when;
    EXPECT_EQ(pointer.Held(), expected.held) << when;
    EXPECT_EQ(pointer.ReleasedThisFrame(), expected.released) << when;
}

TEST(Pointer, ATapBetweenTwoFramesReadsAsPressedAndReleasedInTheNext) {
    Pointer pointer;
    pointer.Press({10, 20});
    pointer.Release({12, 22});
    pointer.BeginFrame();
    // Held is false because the release came before the frame began, though both edges still show.
    ExpectFrame(pointer, {true, false, true}, "the frame after the tap");
    // The release point replaces the press point: x is 12, not 10.
    EXPECT_EQ(pointer.Position().x, 12);
    pointer.BeginFrame();
    ExpectFrame(pointer, {false, false, false}, "the frame after that");
}

TEST(Pointer, AHeldPressIsPressedOnceAndReleasedOnce) {
    Pointer pointer;
    pointer.Press({1, 1});
    pointer.BeginFrame();
    ExpectFrame(pointer, {true, true, false}, "first frame");
    pointer.Press({2, 2});  // a second press while down is not a new press
    pointer.Move({3, 4});
    pointer.BeginFrame();
    ExpectFrame(pointer, {false, true, false}, "held");
    EXPECT_EQ(pointer.Position().y, 4);
    pointer.Release({3, 4});
    pointer.BeginFrame();
    ExpectFrame(pointer, {false, false, true}, "lifted");
    // Up and down again between two frames: both edges show, and it is held.
    pointer.Press({5, 5});
    pointer.BeginFrame();
    // The frame above already reported the press at {5, 5}, so the pressed edge checked below can
    // come only from {6, 6}.
    pointer.Release({5, 5});
    pointer.Press({6, 6});
    pointer.BeginFrame();
    ExpectFrame(pointer, {true, true, true}, "lifted and pressed again");
}

}  // namespace
}  // namespace sb
