#pragma once

namespace sb {

/// Measures the real time of each frame for the desktop's loop, and sleeps out the rest of a frame
/// when the clock's target frame rate asks for fewer frames than the display gives.
class FramePacer {
public:
    /// Where the pacer reads the time and waits, in seconds. The desktop's is the steady clock; a
    /// test gives one whose time it moves itself.
    class TimeSource {
    public:
        virtual ~TimeSource() = default;
        virtual double Now() = 0;
        virtual void SleepUntil(double seconds) = 0;
    };
    /// The steady clock, counting from its first use.
    static TimeSource& SteadyTime();

    explicit FramePacer(TimeSource& time = SteadyTime());

    /// Seconds since the previous call (or since Restart), after waiting for the target frame rate;
    /// a rate of 0 or less never waits.
    float NextFrame(int targetFrameRate);
    /// Starts counting anew, so that time spent loading a scene is not counted as a frame.
    void Restart();

private:
    TimeSource* time_;
    double last_;
};

}  // namespace sb
