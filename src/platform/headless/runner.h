#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/vec.h"
#include "platform/headless/tap_script.h"

namespace sb {

class World;

/// Runs a world without a window: fixed real frames of 1/60 s, with scripted taps on the pointer.
/// Tests and the command-line runner drive scenes through it.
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

private:
    World& world_;
    TapScript taps_;
    size_t nextTap_ = 0;
    bool releasePending_ = false;
    Vec2 screenSize_;
};

}  // namespace sb
