/*
 * Times frames against a steady clock and sleeps when a frame is early for the target rate.
 * Restart or the previous NextFrame sets the mark from which the next one measures.
 */
#include "platform/backend/desktop/frame_pacer.h"

#include <chrono>
#include <thread>

namespace sb {

namespace {

class Steady final : public FramePacer::TimeSource {
public:
    double Now() override { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    void SleepUntil(double seconds) override {
        std::this_thread::sleep_until(
            start_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    }

private:
    using Clock = std::chrono::steady_clock;
    // Seconds counted from here stay small, so a double keeps them to the nanosecond.
    const Clock::time_point start_ = Clock::now();
};

}  // namespace

FramePacer::TimeSource& FramePacer::SteadyTime() {
    static Steady steady;
    return steady;
}

FramePacer::FramePacer(TimeSource& time) : time_(&time), last_(time.Now()) {}

float FramePacer::NextFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        // At a rate of 60 with the last frame at 2.000 s, the next is due at about 2.017 s; a call
        // at 2.010 s sleeps, one at 2.020 s goes straight on.
        const double due = last_ + 1.0 / targetFrameRate;
        if (time_->Now() < due) time_->SleepUntil(due);
    }
    // Read again after the sleep, which may end late, so the overshoot counts in this frame's
    // length.
    const double now = time_->Now();
    const float seconds = static_cast<float>(now - last_);
    last_ = now;
    return seconds;
}

void FramePacer::Restart() { last_ = time_->Now(); }

}  // namespace sb
