/*
 * Changes the tween speed between frames and checks that each real change writes one line while
 * `EventLines` lives, and none afterwards.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/backend/headless/runner.h"
#include "platform/headless/event_lines.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_speed.h"

using namespace sb;

TEST(EventLinesTest, EachChangeOfTheTweenSpeedIsALine) {
    World world;
    std::ostringstream out;
    {
        EventLines lines(world, out);
        lines.Attach();
        HeadlessRunner runner(world);
        runner.RunFrames(2);
        SetTweenSpeed(0.4f);
        SetTweenSpeed(0.4f);  // no change, no line
        runner.RunFrames(1);
        // Stamped with the last frame run: the first change falls at 2 / 60 = 0.033 seconds, this
        // one at 3 / 60 = 0.05.
        SetTweenSpeed(1);
    }
    SetTweenSpeed(0.5f);  // the lines are gone: nobody writes to them
    // The speed outlives this test's world, so it is put back to 1.
    SetTweenSpeed(1);
    EXPECT_EQ(out.str(),
              "{\"frame\":2,\"real\":0.033,\"game\":0.033,\"kind\":\"tweenSpeed\",\"value\":0.4}\n"
              "{\"frame\":3,\"real\":0.05,\"game\":0.05,\"kind\":\"tweenSpeed\",\"value\":1}\n");
}
