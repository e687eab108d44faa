#pragma once

#include <cstdint>
#include <functional>

#include "platform/backend/shared/tap_feed.h"
#include "platform/backend/shared/tap_script.h"
#include "platform/core/vec.h"

namespace sb {

class World;

/// Runs a world without a window: fixed real frames of 1/60 s, with scripted taps on the pointer.
/// Tests drive scenes through it; the headless platform's frame loop runs the same frames.
class HeadlessRunner {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessRunner(World& world, TapScript taps = {}, Vec2 screenSize = {1080, 1920});

    /// One frame: the taps due on it reach the pointer, then the world runs it.
    void Step();
    /// Frames until `seconds` of real time have passed, or until `done` says so after a frame.
    void RunFor(double seconds, const std::function<bool()>& done = {});
    void RunFrames(int frames);

    Vec2 ScreenSize() const { return screenSize_; }

    /// The frames of 1/60 s in `seconds`, to the nearest frame.
    static uint64_t FramesIn(double seconds);

private:
    World& world_;
    TapFeed taps_;
    Vec2 screenSize_;
};

}  // namespace sb
