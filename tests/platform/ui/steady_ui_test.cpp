// A steady frame of a busy UI allocates nothing, taps included.
#include <gtest/gtest.h>

#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "support/count_allocations.h"
#include "ui_fixture.h"

using namespace sb;

using SteadyUiTest = UiTest;

TEST_F(SteadyUiTest, FramesWithTapsAllocateNothing) {
    if (!SB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    int clicks = 0;
    for (int p = 0; p < 4; ++p) {
        UiRect& panel = Element("panel", {0, -600.0f + 400 * p}, {1000, 300});
        panel.Owner().AddComponent<CanvasGroup>().SetAlpha(0.9f);
        for (int i = 0; i < 8; ++i) {
            // Short names: the recorded "b down" fits in every library's small-string buffer.
            Button& b = ButtonAt("b", {-450.0f + 120 * i, 0}, {100, 100}, clicks, &panel.GetTransform());
            Record(b);
            Element("caption", {0, 0}, {100, 40}, &b.GetTransform()).Owner().AddComponent<Label>().raycastTarget =
                false;
        }
    }
    // Kept outside the lambda so that its storage carries over from frame to frame; a new list per
    // frame would allocate.
    std::vector<UiDrawItem> list;
    // Recording a tap appends two entries, so 20 warm-up taps and 100 measured ones stay far below
    // this, and clear() keeps the capacity.
    journal.reserve(4096);
    const auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            if (f % 6 == 0) world.Input().Press(Pixel({-450.0f + 120 * (f % 8), -600.0f + 400 * (f % 4)}));
            // Three frames after a press, f - 3 is the press's own frame, so the release lands on
            // the same button and counts as a click. Both run lengths are multiples of 6, so no
            // press is left held.
            if (f % 6 == 3)
                world.Input().Release(Pixel({-450.0f + 120 * ((f - 3) % 8), -600.0f + 400 * ((f - 3) % 4)}));
            world.Tick(kFrame);
            world.System<UiSystem>().CollectDrawList(list);
        }
    };
    run(120);  // warm up: every list reaches its size
    journal.clear();
    const int clicksBefore = clicks;
    const long before = allocations.load();
    run(600);
    EXPECT_EQ(allocations.load() - before, 0);
    // One tap per 6 frames: 600 / 6 = 100.
    EXPECT_EQ(clicks - clicksBefore, 100);
    // 4 panels of 8 buttons, with an image and a label for each button.
    EXPECT_EQ(list.size(), 4u * 8 * 2);
}
