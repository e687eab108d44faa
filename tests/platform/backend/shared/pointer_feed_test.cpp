/*
 * Sends touches through the shared tracker to the current world's pointer and checks that a press
 * and a release each show after the next tick, and that without a world the tracker still ends
 * with no finger down.
 */
#include <gtest/gtest.h>

#include "platform/backend/shared/pointer_feed.h"
#include "platform/input/touch_events.h"
#include "platform/scene/world.h"

namespace sb {
namespace {

// Three pixels to each canvas unit: 390 x 3 = 1170 and 844 x 3 = 2532.
const CanvasSurface kPhone = MeasureCanvasSurface({390, 844}, {1170, 2532}, 3);

void Touch(TouchPhase phase, long finger) {
    const TouchPoint touches[] = {{finger, {1, 1}, true}};
    FeedTouchEvent(phase, touches, kPhone, PointerTouches(), FedPointer());
}

TEST(PointerFeed, FeedsTheCurrentWorldsPointer) {
    PointerTouches() = TouchTracker{};
    World world;
    Touch(TouchPhase::Start, 1);
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.Input().PressedThisFrame());
    Touch(TouchPhase::End, 1);
    world.Tick(1.0f / 60);
    EXPECT_TRUE(world.Input().ReleasedThisFrame());
}

TEST(PointerFeed, EventsWithoutAWorldAreHarmless) {
    ASSERT_FALSE(World::HasCurrent());
    PointerTouches() = TouchTracker{};
    Touch(TouchPhase::Start, 1);
    Touch(TouchPhase::End, 1);
    EXPECT_FALSE(PointerTouches().Primary().has_value());
}

}  // namespace
}  // namespace sb
