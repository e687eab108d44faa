#pragma once

#include <cstdint>
#include <functional>

namespace sb {

/// Frame time: the real time of each frame, the game time it makes at the current time scale, and
/// the fixed step of physics. The world advances it once per frame.
class Clock {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;  // a longer frame (a stall, a breakpoint) counts as this

    float TimeScale() const { return timeScale_; }
    /// 0 freezes game time; negative or non-finite scales are refused with a log line.
    void SetTimeScale(float scale);
    /// Told of every change of the time scale (the headless runner prints them).
    void SetTimeScaleListener(std::function<void(float)> listener) { onTimeScale_ = std::move(listener); }

    /// Game seconds of this frame (the fixed step while physics steps run).
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Real seconds of this frame.
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Game seconds since the start.
    double GameTime() const { return gameTime_; }
    /// Real seconds since the start.
    double RealTime() const { return realTime_; }

    /// Game seconds per physics step.
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float seconds);

    uint64_t FrameCount() const { return frameCount_; }

    /// Frames per second the desktop loop aims at; 0 or less means as fast as the display allows.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    /// Starts a frame that took `realSeconds` (clamped to 0 .. kMaxFrameSeconds).
    void BeginFrame(float realSeconds);
    void SetInFixedStep(bool inFixedStep) { inFixedStep_ = inFixedStep; }

private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    double gameTime_ = 0;
    double realTime_ = 0;
    uint64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
    std::function<void(float)> onTimeScale_;
};

}  // namespace sb
