#pragma once

#include <chrono>

namespace sb {

/// Measures the real time of each frame for a loop that has a real clock, and waits out the rest of
/// a frame when the clock's target frame rate asks for fewer frames than the display gives.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// Seconds since the previous call (or since Restart), after waiting for the target frame rate.
    float NextFrame(int targetFrameRate);
    /// Starts counting anew, so that time spent loading a scene is not counted as a frame.
    void Restart() { last_ = Clock::now(); }

private:
    Clock::time_point last_ = Clock::now();
};

}  // namespace sb
